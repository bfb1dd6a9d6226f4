/*
 * Reads asset files for the engine and hands them to the handlers registered for each asset type.
 * Load answers repeats from the loaded table, joins a load of the same name that is already
 * running, reads the file at once when blocking, or starts a loader thread, queuing the request
 * once the thread limit is reached. Update, called each frame, starts one queued request, collects
 * ended jobs and passes them to FinishLoad, which stores the first copy of each name and calls
 * every onLoaded handler. Loaded files stay in mLoaded until the manager is destroyed, since
 * Unload does nothing.
 */
#include "assets/AssetManager.h"

#include <algorithm>

#include "assets/AssetScriptDocs.h"
#include "assets/UnusedAssetCleaner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

constexpr const char* kAssetsRoot = "..\\assets\\";
// Scripts and videos are never deleted by the plain clean-up.
constexpr const char* kProtectedExtensions = "lua;avi;wmv;mpg;mov";

}  // namespace

// The limit is clamped to at least one thread and at most kMaxLoaderThreads, so 0 gives 1.
AssetManager::AssetManager(std::size_t loaderThreadLimit)
    : mLoaderThreadLimit(std::clamp<std::size_t>(loaderThreadLimit, 1, kMaxLoaderThreads)),
      mLoaderThreads(mLoaderThreadLimit) {}

AssetManager::~AssetManager() {
  // Running loads are waited for before the files and handler copies they use are freed.
  mLoaderThreads.Stop();
  mActive.clear();
  mPending.clear();
  mLoaded.clear();
  mHandlers.clear();
  mDirectories.clear();
}

void AssetManager::RegisterFunctions() {
  if (!UseClassTable<AssetManager>()) return;
  NIMBIC_REGISTER_FUNCTION(&AssetManager::RegisterHandler);
  NIMBIC_REGISTER_FUNCTION(&AssetManager::Load);
  NIMBIC_REGISTER_FUNCTION(&AssetManager::GetData);
  NIMBIC_REGISTER_FUNCTION(&AssetManager::Unload);
  NIMBIC_REGISTER_FUNCTION(&AssetManager::IsDoneLoading);
  NIMBIC_REGISTER_FUNCTION(&AssetManager::IsLoadCallBlocking);
  NIMBIC_REGISTER_FUNCTION(&AssetManager::ClearUnusedAssets);
  NIMBIC_REGISTER_FUNCTION(&AssetManager::ClearUnusedAssetsIgnoreTypes);
  NIMBIC_REGISTER_FUNCTION(&AssetManager::AddFilename);
}

void AssetManager::BindScript() {
  if (!GetOwner()) return;
  Scripting& s = GetOwner()->GetScripting();
  RegisterAssetScriptDocs();
  s.BindClass<AssetManager>("AssetManagerManager");
  s.BindMethod<AssetManager>("Load", &AssetManager::Load);
  s.BindMethod<AssetManager>("Unload", &AssetManager::Unload);
  s.BindMethod<AssetManager>("IsDoneLoading", &AssetManager::IsDoneLoading);
  s.BindMethod<AssetManager>("IsLoadCallBlocking", &AssetManager::IsLoadCallBlocking);
  s.BindMethod<AssetManager>("ClearUnusedAssets", &AssetManager::ClearUnusedAssets);
  s.BindMethod<AssetManager>("ClearUnusedAssetsIgnoreTypes", &AssetManager::ClearUnusedAssetsIgnoreTypes);
  s.BindMethod<AssetManager>("AddFilename", &AssetManager::AddFilename);
  // Load answers true for a failed load too; this tells a script which it was.
  s.BindMethod<AssetManager>("IsLoaded", &AssetManager::IsLoaded);
  s.AddGlobalReference<AssetManager>("AssetManager", this);
}

void AssetManager::RegisterHandler(const char* type, const char* directory, AssetLoadedCallback onLoaded,
                                   AssetLoadedInThreadCallback onLoadedInThread, AssetLoadedCallback onUnloaded,
                                   AssetLoadStartCallback onLoadStart, void* user) {
  if (!type) {
    Log(LogOnce, "AssetManager: a handler was registered without a type.\n");
    return;
  }
  // A later registration for the same type replaces the directory but adds to the handler list, so
  // every registered handler is called.
  mDirectories[type] = directory ? directory : "";
  // Null callbacks become the Ignore functions, so callers can invoke every slot without checking.
  mHandlers[type].push_back(AssetHandler{onLoaded ? onLoaded : IgnoreAssetLoaded,
                                         onLoadedInThread ? onLoadedInThread : IgnoreAssetLoadedInThread,
                                         onUnloaded ? onUnloaded : IgnoreAssetLoaded,
                                         onLoadStart ? onLoadStart : IgnoreAssetLoadStart, user});
}

bool AssetManager::Load(const char* type, const char* fileName, const char* assetName, bool blocking) {
  // Any Load call resets the done state; IsDoneLoading turns true again only after two Update
  // calls in a row see no running load.
  mDoneCandidate = false;
  mDoneLoading = false;
  if (!type || !fileName) {
    Log(LogOnce, "AssetManager: Load needs a type and a file name.\n");
    return true;
  }
  const std::string typeName = type;
  const std::string name = assetName ? assetName : fileName;
  const std::string path = DirectoryOf(typeName) + fileName;
  if (mHandlers.find(typeName) == mHandlers.end()) {
    // The file is still read (its bytes are there for GetData), but a misspelt type would
    // otherwise go unnoticed.
    std::string known;
    for (const auto& [handled, unused] : mHandlers) known += (known.empty() ? "" : ", ") + handled;
    Log(LogOnce, "AssetManager: unknown asset type '%s' in Load of '%s' (known types: %s).\n", type, fileName,
        known.c_str());
  }
  // Failed reads are never stored, so a repeat Load of a name whose read failed reads the file
  // again.
  if (IsLoaded(typeName, name)) return true;
  // A load of this name is already running: join it instead of reading a second copy whose
  // arrival would free bytes the first one's handlers still use.
  if (LoadJob* active = FindActive(typeName, name)) {
    // A non-blocking repeat returns false and leaves the running job to Update; a blocking one
    // waits for it here.
    if (!blocking) return false;
    mBlockingLoad = true;
    CompleteActiveLoad(active);
    return true;
  }
  AddFilename(path.c_str());
  // A copy: a callback may register further handlers.
  const std::vector<AssetHandler> handlers = HandlersOf(typeName);
  for (const AssetHandler& handler : handlers) handler.onLoadStart(type, name.c_str(), path.c_str(), handler.user);
  if (!blocking) {
    // With every loader thread busy the request waits in mPending; Update starts it later through
    // Load, which checks the loaded table again.
    if (mActive.size() >= mLoaderThreadLimit) {
      mPending.push_back(LoadRequest{typeName, fileName, name});
    } else {
      StartBackgroundLoad(typeName, name, path);
    }
    return false;
  }
  auto file = std::make_unique<LoadedFile>();
  file->path = path;
  ReadAssetFile(*file);
  // This is set before FinishLoad, so onLoaded handlers see IsLoadCallBlocking answer true while
  // they run inside a blocking call.
  mBlockingLoad = true;
  FinishLoad(typeName, name, std::move(file));
  return true;
}

const unsigned char* AssetManager::GetData(const char* type, const char* assetName, std::size_t* outCount) {
  if (outCount) *outCount = 0;
  if (!type || !assetName) return nullptr;
  const auto byType = mLoaded.find(type);
  if (byType == mLoaded.end()) return nullptr;
  const auto entry = byType->second.find(assetName);
  if (entry == byType->second.end()) return nullptr;
  // The pointer stays valid for the manager's life, because nothing but the destructor removes
  // entries from mLoaded.
  if (outCount) *outCount = entry->second->data.size();
  return entry->second->data.data();
}

void AssetManager::Unload(const char*, const char*) {}

bool AssetManager::IsDoneLoading() { return mDoneLoading; }

bool AssetManager::IsLoadCallBlocking() { return mBlockingLoad; }

void AssetManager::ClearUnusedAssets() { ClearUnusedAssetsIgnoreTypes(kProtectedExtensions); }

void AssetManager::ClearUnusedAssetsIgnoreTypes(const char* extensions) {
  // Files named through AddFilename and every script the scripting layer ran count as used; both
  // go through UsedFileKey so they compare alike.
  std::set<std::string> used = mUsedFiles;
  if (gEngine) {
    for (const std::string& script : gEngine->GetScripting().GetRunFiles()) used.insert(UsedFileKey(script));
  }
  UnusedAssetCleaner(kAssetsRoot, used, extensions ? extensions : "").Run();
}

void AssetManager::AddFilename(const char* path) {
  if (path) mUsedFiles.insert(UsedFileKey(path));
}

void AssetManager::Update() {
  if (!mPending.empty() && mActive.size() < mLoaderThreadLimit) {
    // Only one queued request starts per Update, the most recently queued first.
    const LoadRequest request = std::move(mPending.back());
    mPending.pop_back();
    Load(request.type.c_str(), request.fileName.c_str(), request.assetName.c_str(), false);
  }
  // Ended jobs are moved out of mActive before FinishLoad runs handlers, which may call Load and
  // add to mActive.
  std::vector<std::unique_ptr<LoadJob>> finished;
  for (std::size_t i = 0; i < mActive.size();) {
    if (!mActive[i]->ended.load(std::memory_order_acquire)) {
      ++i;
      continue;
    }
    finished.push_back(std::move(mActive[i]));
    mActive.erase(mActive.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // A blocking load stays reported only until the next Update.
  mBlockingLoad = false;
  for (std::unique_ptr<LoadJob>& job : finished) FinishLoad(job->type, job->assetName, std::move(job->file));
  // Worked case: Update A sees no running load and sets the candidate; Update B, with still no
  // running load and no Load call in between, sets mDoneLoading.
  if (mDoneCandidate) {
    if (mActive.empty()) mDoneLoading = true;
    mDoneCandidate = false;
  }
  if (mActive.empty() && !mDoneLoading) mDoneCandidate = true;
}

const std::string& AssetManager::DirectoryOf(const std::string& type) const {
  static const std::string kNone;
  const auto entry = mDirectories.find(type);
  return entry == mDirectories.end() ? kNone : entry->second;
}

const std::vector<AssetHandler>& AssetManager::HandlersOf(const std::string& type) const {
  static const std::vector<AssetHandler> kNone;
  const auto entry = mHandlers.find(type);
  return entry == mHandlers.end() ? kNone : entry->second;
}

LoadJob* AssetManager::FindActive(const std::string& type, const std::string& assetName) const {
  for (const std::unique_ptr<LoadJob>& job : mActive) {
    if (job->type == type && job->assetName == assetName) return job.get();
  }
  return nullptr;
}

bool AssetManager::IsLoaded(const std::string& type, const std::string& assetName) const {
  const auto byType = mLoaded.find(type);
  return byType != mLoaded.end() && byType->second.count(assetName) != 0;
}

void AssetManager::StartBackgroundLoad(const std::string& type, const std::string& assetName,
                                       const std::string& path) {
  auto job = std::make_unique<LoadJob>();
  job->assetName = assetName;
  job->type = type;
  job->file = std::make_unique<LoadedFile>();
  job->file->path = path;
  // The job gets its own copy of the handlers, since mHandlers may grow while the thread runs.
  job->handlers = HandlersOf(type);
  // The reference is taken before ownership moves into mActive; the job keeps that address because
  // a unique_ptr holds it.
  LoadJob& started = *job;
  mActive.push_back(std::move(job));
  mLoaderThreads.Start(started);
}

void AssetManager::CompleteActiveLoad(LoadJob* active) {
  // Waits for the thread, then removes the job from mActive itself, so Update never finishes it a
  // second time.
  mLoaderThreads.WaitFor(*active);
  const auto entry = std::find_if(mActive.begin(), mActive.end(),
                                  [active](const std::unique_ptr<LoadJob>& item) { return item.get() == active; });
  std::unique_ptr<LoadJob> job = std::move(*entry);
  mActive.erase(entry);
  FinishLoad(job->type, job->assetName, std::move(job->file));
}

void AssetManager::FinishLoad(const std::string& type, const std::string& assetName,
                              std::unique_ptr<LoadedFile> file) {
  // A failed read is logged once and dropped, so IsLoaded stays false for it.
  if (!file->error.empty()) {
    LogText(LogOnce, file->error);
    return;
  }
  // The first copy stays: handlers may still hold its bytes.
  const auto [entry, stored] = mLoaded[type].try_emplace(assetName, std::move(file));
  // A second copy of the same name is freed here, and its handlers are not called.
  if (!stored) return;
  LoadedFile* loaded = entry->second.get();
  // The handlers are copied because an onLoaded handler may register more handlers for this type.
  const std::vector<AssetHandler> handlers = HandlersOf(type);
  for (const AssetHandler& handler : handlers) {
    handler.onLoaded(type.c_str(), assetName.c_str(), loaded, handler.user);
  }
}

}  // namespace Nimbic
