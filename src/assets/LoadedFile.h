#pragma once
// The bytes of one asset file. A load fills it; the asset manager then keeps it until shutdown,
// so handlers may hold on to the bytes.
#include <memory>
#include <string>

#include "assets/AssetBytes.h"

namespace Nimbic {

struct LoadedFile {
  AssetBytes data;
  // Directory prefix + file name, as the load was asked for.
  std::string path;
  // Empty on success; otherwise the complete message.
  std::string error;
  // What the type's onLoadedInThread made of the bytes (a decoded picture, say), so that the
  // costly part of a background load stays off the main thread; its onLoaded takes it from here.
  std::shared_ptr<void> prepared;
};

// Fills file.data from file.path. Only a regular file is read, and only in full: anything else
// leaves a message in file.error. Safe on any thread; it touches nothing but file.
void ReadAssetFile(LoadedFile& file);

}  // namespace Nimbic
