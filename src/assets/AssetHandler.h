#pragma once
// What a manager registers for an asset type: its callbacks and the pointer handed back to them.
// Every callback is a plain function; a manager that needs no callback passes IgnoreAsset*.
#include <cstddef>

#include "assets/LoadedFile.h"

namespace Nimbic {

// Main thread, right after the file was stored under (type, asset name).
using AssetLoadedCallback = void (*)(const char* type, const char* assetName, LoadedFile* file, void* user);
// Loader thread, right after the file was read (background loads only); file may carry an error.
using AssetLoadedInThreadCallback = void (*)(const char* type, LoadedFile* file, void* user);
// At the start of every load that is not answered from the loaded table.
using AssetLoadStartCallback = void (*)(const char* type, const char* assetName, const char* path, void* user);

struct AssetHandler {
  AssetLoadedCallback onLoaded;
  AssetLoadedInThreadCallback onLoadedInThread;
  // Kept with the handler for the unload side; files stay loaded for the run, so it is never called.
  AssetLoadedCallback onUnloaded;
  AssetLoadStartCallback onLoadStart;
  void* user;
};

void IgnoreAssetLoaded(const char* type, const char* assetName, LoadedFile* file, void* user);
void IgnoreAssetLoadedInThread(const char* type, LoadedFile* file, void* user);
void IgnoreAssetLoadStart(const char* type, const char* assetName, const char* path, void* user);

// Signatures of the asset manager's named functions, for CallNamed<...>(manager, "Name", ...).
using RegisterHandlerCall = void(const char* type, const char* directory, AssetLoadedCallback onLoaded,
                                 AssetLoadedInThreadCallback onLoadedInThread, AssetLoadedCallback onUnloaded,
                                 AssetLoadStartCallback onLoadStart, void* user);
using LoadCall = bool(const char* type, const char* fileName, const char* assetName, bool blocking);
using GetDataCall = const unsigned char*(const char* type, const char* assetName, std::size_t* outCount);
using UnloadCall = void(const char* type, const char* assetName);
using IsDoneLoadingCall = bool();
using IsLoadCallBlockingCall = bool();
using ClearUnusedAssetsCall = void();
using ClearUnusedAssetsIgnoreTypesCall = void(const char* extensions);
using AddFilenameCall = void(const char* path);

}  // namespace Nimbic
