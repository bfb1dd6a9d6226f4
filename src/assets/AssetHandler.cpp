/*
 * No-op callbacks that RegisterHandler puts in place of null ones, so registered callbacks can be
 * called without a null check.
 */
#include "assets/AssetHandler.h"

namespace Nimbic {

void IgnoreAssetLoaded(const char*, const char*, LoadedFile*, void*) {}
void IgnoreAssetLoadedInThread(const char*, LoadedFile*, void*) {}
void IgnoreAssetLoadStart(const char*, const char*, const char*, void*) {}

}  // namespace Nimbic
