#pragma once
// Loads asset files by type for the other managers, on the calling thread or on loader threads,
// keeps every file's bytes for the run, records which files were used and can delete the ones
// that never were. Every table is changed on the main thread only; loader threads touch nothing
// but their own job.
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/AssetHandler.h"
#include "assets/LoadedFile.h"
#include "assets/LoadJob.h"
#include "assets/LoaderThreads.h"
#include "engine/Manager.h"

namespace Nimbic {

class AssetManager final : public Manager {
 public:
  static constexpr std::size_t kMaxLoaderThreads = 4;

  // loaderThreadLimit: how many background loads may run at once (1 to kMaxLoaderThreads).
  explicit AssetManager(std::size_t loaderThreadLimit = kMaxLoaderThreads);
  ~AssetManager() override;

  void RegisterFunctions() override;
  void BindScript() override;
  void Update() override;

  void RegisterHandler(const char* type, const char* directory, AssetLoadedCallback onLoaded,
                       AssetLoadedInThreadCallback onLoadedInThread, AssetLoadedCallback onUnloaded,
                       AssetLoadStartCallback onLoadStart, void* user);
  // True when the call completed (already loaded, loaded now, or failed now); false when the
  // load runs on a loader thread or waits for one.
  bool Load(const char* type, const char* fileName, const char* assetName, bool blocking);
  // The stored bytes of (type, asset name), valid until shutdown; null and a count of 0 if absent.
  const unsigned char* GetData(const char* type, const char* assetName, std::size_t* outCount);
  // Files stay loaded for the whole run; kept so that callers can state their intent.
  void Unload(const char* type, const char* assetName);
  bool IsDoneLoading();
  bool IsLoadCallBlocking();
  void ClearUnusedAssets();
  void ClearUnusedAssetsIgnoreTypes(const char* extensions);
  void AddFilename(const char* path);

  std::size_t GetActiveLoadCount() const { return mActive.size(); }
  std::size_t GetPendingLoadCount() const { return mPending.size(); }

 private:
  struct LoadRequest {
    std::string type;
    std::string fileName;
    std::string assetName;
  };

  const std::string& DirectoryOf(const std::string& type) const;
  const std::vector<AssetHandler>& HandlersOf(const std::string& type) const;
  LoadJob* FindActive(const std::string& type, const std::string& assetName) const;
  bool IsLoaded(const std::string& type, const std::string& assetName) const;
  void StartBackgroundLoad(const std::string& type, const std::string& assetName, const std::string& path);
  // Waits for a running load and completes it now.
  void CompleteActiveLoad(LoadJob* active);
  // Stores the file and hands it to the type's onLoaded callbacks; a failed file is only logged.
  void FinishLoad(const std::string& type, const std::string& assetName, std::unique_ptr<LoadedFile> file);

  std::size_t mLoaderThreadLimit;
  std::map<std::string, std::string> mDirectories;
  std::map<std::string, std::vector<AssetHandler>> mHandlers;
  std::map<std::string, std::map<std::string, std::unique_ptr<LoadedFile>>> mLoaded;
  // Active loads in start order.
  std::vector<std::unique_ptr<LoadJob>> mActive;
  std::vector<LoadRequest> mPending;
  std::set<std::string> mUsedFiles;
  bool mBlockingLoad = false;
  bool mDoneCandidate = false;
  bool mDoneLoading = false;
  // Declared last, destroyed first: the threads are joined before anything they use goes away.
  LoaderThreads mLoaderThreads;
};

}  // namespace Nimbic
