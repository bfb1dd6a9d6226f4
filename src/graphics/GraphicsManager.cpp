/*
 * Runs the renderer as an engine manager. It owns the adapter, the device and name-keyed
 * registries of shaders, meshes, textures, render and depth targets and fonts, and asset-manager
 * callbacks fill these registries as files load. Initialize runs the pipeline script, builds the
 * present parameters, creates the device and then registers the handlers. Each frame, Update
 * begins a scene and calls the script's GraphicsUpdate, which selects a shader, mesh and constants
 * and calls Draw or DrawScene; PostUpdate then ends and presents the scene. Device loss goes
 * through LoseDevice, Reset and RestoreDevice, and the mResourcesReleased flag keeps each release
 * paired with one recreation.
 */
#include "graphics/GraphicsManager.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "assets/AssetHandler.h"
#include "engine/Engine.h"
#include "gfx/CheckedCall.h"
#include "gfx/GLAdapter.h"
#include "gfx/ImageDecoder.h"
#include "gfx/ImageSizeLimit.h"
#include "gfx/TextureFileReader.h"
#include "gfx/PngFile.h"
#include "graphics/GraphicsScriptInterface.h"
#include "graphics/display/DisplayComponent.h"
#include "graphics/models/ModelLoader.h"
#include "graphics/models/ScreenQuad.h"
#include "graphics/video/VideoScriptInterface.h"
#include "scripting/Scripting.h"
#include "video/MediaLog.h"

namespace Nimbic {
namespace {

// Run by RegisterFunctions only after the script interface is bound, so the script can already
// call into the manager.
constexpr char kGraphicsScript[] = "../assets/scripts/Graphics.lua";
// The name scripts pass to SetRenderTarget or SetDepthTarget to get the device's own surfaces
// instead of a registered target.
constexpr char kBackBufferName[] = "back_buffer";
constexpr uint32_t kEventColor = 0xFFFF0000u;
// BeginEvent keeps at most one character fewer than this, so a 2000-character name reaches the
// device as its first 1023 characters.
constexpr std::size_t kLongestEventName = 1024;

struct AssetType {
  const char* type;
  const char* directory;
};

// Each type is registered with the asset manager under its folder, and every type shares the same
// callbacks; the texture types share one folder.
constexpr AssetType kAssetTypes[] = {
    {"Heightmap", "..\\assets\\heightmaps\\"}, {"Model", "..\\assets\\models\\"},
    {"TextureCube", "..\\assets\\textures\\"}, {"Texture3D", "..\\assets\\textures\\"},
    {"Texture2D", "..\\assets\\textures\\"},   {"Texture1D", "..\\assets\\textures\\"},
    {"Shader", "..\\assets\\shaders\\"},
};

// The vertex of a particle: position, velocity, (angle, angular velocity, life, fadeout), size.
const std::vector<gfx::VertexElement> kParticleVertex = {
    {0, 0, gfx::DeclFloat3, 0, gfx::UsagePosition, 0},
    {0, 12, gfx::DeclFloat3, 0, gfx::UsageTexCoord, 0},
    {0, 24, gfx::DeclFloat4, 0, gfx::UsageTexCoord, 1},
    {0, 40, gfx::DeclFloat1, 0, gfx::UsagePSize, 0},
};

// Looks up another engine manager by name, so gEngine must be set whenever it is called.
Manager& Named(const char* name) { return gEngine->GetManager(name); }

// Pictures are decoded on the loader thread of a background load, not in the frame.
void ReadTextureInThread(const char* type, LoadedFile* file, void*) {
  // Runs on the loader thread. For a non-texture type or a failed read it returns without touching
  // prepared, and LoadTexture then passes a null read-ahead to the record.
  TextureKind kind;
  if (!type || !file || !file->error.empty() || !FindTextureKind(type, kind)) return;
  // The result is stored even when the read failed, together with its message; OnAssetLoaded drops
  // it once the texture exists.
  file->prepared = gfx::ReadTextureFileAhead(file->data.data(), file->data.size());
}

// A game may lower (or raise, up to 16384) the largest texture side it accepts with the global
// MAX_TEXTURE_SIZE, set in EngineSetup.lua or the graphics script.
void ApplyTextureSizeSetting(lua_State* L) {
  // Read only from Initialize, before the pipeline script runs, so a value set by that script is
  // not seen here.
  lua_getglobal(L, "MAX_TEXTURE_SIZE");
  if (lua_isnumber(L, -1)) {
    // Clamping the double before the cast keeps an out-of-range number from being converted to
    // uint32_t. For example 0 becomes 1, 20000 becomes 16384, and 512.7 becomes 512.
    gfx::SetImageSizeLimit(static_cast<uint32_t>(std::clamp<lua_Number>(lua_tonumber(L, -1), 1, 16384)));
  } else if (!lua_isnil(L, -1)) {
    // A non-number value such as a string leaves the limit unchanged; nil means the global is
    // unset and produces no message.
    Log(LogOnce, "Graphics error: MAX_TEXTURE_SIZE must be a number of pixels; keeping %u.\n",
        gfx::GetImageSizeLimit());
  }
  // Pops the value lua_getglobal pushed, which leaves the Lua stack as it was found.
  lua_pop(L, 1);
}

// What the video decoder has to say goes to the engine's log, each distinct line once.
void LogMediaLine(const char* line) { Log(LogOnce, "Video: %s", line); }

}  // namespace

// The default constructor uses the GL adapter; a caller can pass any other gfx::Adapter through
// the two-argument constructor.
Graphics::Graphics() : Graphics(std::make_unique<gfx::GLAdapter>()) {}

Graphics::Graphics(std::unique_ptr<gfx::Adapter> adapter, std::string pipelineScript)
    : mPipelineScript(std::move(pipelineScript)),
      mD3D(std::move(adapter)),
      mDebugDrawing(std::make_unique<DebugDrawing>(*this)) {}

// Registered particle systems, videos and display components are detached before anything they use
// is released.
Graphics::~Graphics() {
  for (ParticleSystem* system : mParticleSystems) system->Detach();
  mParticleSystems.clear();
  for (VideoSource* video : mVideos) video->Detach();
  mVideos.clear();
  for (DisplayComponent* component : mDisplayComponents) component->DetachFromGraphics();
  // Registries first, then the device's own surfaces, then the device and last the adapter.
  mCurrentMesh = nullptr;
  // The current mesh and shader point into the registries cleared next, so they are nulled first.
  mCurrentShader = nullptr;
  mMeshes.clear();
  mShaders.clear();
  mTextures.clear();
  mRenderTargets.clear();
  mDepthTargets.clear();
  mFonts.Clear();
  // These objects belong to the device, so they go before the device does.
  mParticleVertexDecl.reset();
  mBackBuffer.reset();
  mBackBufferDepth.reset();
  // Its effects and buffers belong to the device, so it goes first.
  mDebugDrawing.reset();
  // The device goes before the adapter that created it.
  mDevice.reset();
  mD3D.reset();
}

// The named functions are registered only when UseClassTable says the class table is in use; the
// script interface is bound before the graphics script runs, so that script can use it.
void Graphics::RegisterFunctions() {
  if (UseClassTable<Graphics>()) RegisterNamedFunctions();
  if (!gEngine) return;
  BindGraphicsScriptInterface(gEngine->GetScripting(), *this);
  gEngine->GetScripting().RunFile(kGraphicsScript);
}

// Makes these member functions callable by name, functions returning a value and procedures
// returning none.
void Graphics::RegisterNamedFunctions() {
  NIMBIC_REGISTER_FUNCTION(&Graphics::GetDevice);
  NIMBIC_REGISTER_FUNCTION(&Graphics::GetWidth);
  NIMBIC_REGISTER_FUNCTION(&Graphics::GetHeight);
  NIMBIC_REGISTER_FUNCTION(&Graphics::GetCameraPosition);
  NIMBIC_REGISTER_FUNCTION(&Graphics::GetCameraLook);
  NIMBIC_REGISTER_FUNCTION(&Graphics::GetCameraUp);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::EnableDebugCamera);
  NIMBIC_REGISTER_FUNCTION(&Graphics::SaveScreenshot);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::GetVertexIndexBuffers);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawBox);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawSphere);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawRotatedSphere);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawCone);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawPoint);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawLine);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawVector);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawSimplex);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawHull);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawMesh);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawIndexedMesh);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawWorldMesh);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawTriangle);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawScreenText);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawWorldText);
  NIMBIC_REGISTER_PROCEDURE(&Graphics::DebugDrawText);
}

void Graphics::BindScript() {
  if (gEngine) BindVideoScriptInterface(gEngine->GetScripting());
}

void Graphics::Initialize() {
  if (!gEngine) return;
  // The order matters: size limit, then pipeline script, then present parameters, then
  // InitializeGraphics, then the device, then device resources, then asset handlers, and
  // SetupPipeline last.
  Scripting& scripting = gEngine->GetScripting();
  ApplyTextureSizeSetting(scripting.GetState());
  scripting.RunFile(mPipelineScript);
  mResetting = false;
  mCurrentMesh = nullptr;
  mCurrentMeshName = "Not Set";

  // The native window handle comes from the Window manager, and the device is created on it.
  void* window = CallNamed<SDL_Window*()>(Named("Window"), "GetHandle");
  gfx::DeviceCaps caps;
  mD3D->GetDeviceCaps(caps);
  gfx::DisplayMode mode;
  mD3D->GetDisplayMode(mode);
  // Hardware vertex processing is chosen when the caps report any vertex-processing capability,
  // software otherwise.
  const uint32_t behaviorFlags =
      caps.vertexProcessingCaps != 0 ? gfx::kHardwareVertexProcessing : gfx::kSoftwareVertexProcessing;

  // Reset to defaults and then filled in full. The back buffer matches the window's size and the
  // desktop mode's format.
  mD3DPP = gfx::PresentParameters();
  mD3DPP.backBufferWidth = CallNamed<unsigned()>(Named("Window"), "GetWidth");
  mD3DPP.backBufferHeight = CallNamed<unsigned()>(Named("Window"), "GetHeight");
  mD3DPP.backBufferFormat = mode.format;
  mD3DPP.backBufferCount = 1;
  mD3DPP.multiSampleType = 0;
  mD3DPP.multiSampleQuality = 0;
  mD3DPP.swapEffect = gfx::SwapDiscard;
  mD3DPP.deviceWindow = nullptr;
  mD3DPP.windowed = true;
  // The automatic depth-stencil surface is the one FetchBackBuffer keeps as mBackBufferDepth.
  mD3DPP.enableAutoDepthStencil = true;
  mD3DPP.autoDepthStencilFormat = gfx::FormatD24S8;
  mD3DPP.flags = 0;
  mD3DPP.fullScreenRefreshRateInHz = 0;
  // Frames wait for the display's refresh; offscreen there is none to wait for.
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  // A missing driver name counts as offscreen, the same as the offscreen and dummy drivers.
  const bool offscreen = !videoDriver || SDL_strcmp(videoDriver, "offscreen") == 0 || SDL_strcmp(videoDriver, "dummy") == 0;
  mD3DPP.presentationInterval = offscreen ? gfx::kPresentIntervalImmediate : 0u;  // 0: the default interval, one refresh

  // Called after the present parameters are filled but before CreateDevice.
  scripting.CallGlobal("InitializeGraphics");

  // On failure, mDevice is null from here on: the device resources below are skipped, and Update,
  // Draw and the target setters return early.
  if (gfx::Failed(NIMBIC_CHECKED(mD3D->CreateDevice(window, behaviorFlags, mD3DPP, mDevice)))) {
    // The engine runs on without drawing; every device use below checks for the device.
    mDevice.reset();
  }

  mCurrentShader = nullptr;
  // Stays on until Update reads the real value from DebugUI.
  mDebugEnabled = true;
  mDebugCameraEnabled = false;
  if (mDevice) {
    if (mDebugDrawing) mDebugDrawing->CreateDeviceResources(*mDevice);
    // The screen quad is made only if no mesh of that name is registered yet, so an earlier entry
    // of that name is kept.
    if (!mMeshes.count("screen_quad")) mMeshes["screen_quad"] = CreateScreenQuad(*mDevice);
    CreateDeviceResources();
  }
  mDeviceLost = false;
  mVideoPlaying = false;
  gfx::PrepareImageLibrary();
  // Registered after the device exists, because LoadShader and LoadTexture discard any asset that
  // arrives while there is no device.
  RegisterAssetHandlers();
  RouteMediaLog(&LogMediaLine);
  // SetupPipeline runs last, so it can add targets against a live device and load assets through
  // the handlers just registered.
  scripting.CallGlobal("SetupPipeline");
}

// Called once the device is made and again after each reset; LoseDevice releases the same two
// things.
void Graphics::CreateDeviceResources() {
  NIMBIC_CHECKED(mDevice->CreateVertexDeclaration(kParticleVertex, mParticleVertexDecl));
  FetchBackBuffer();
}

// Keeps the device's own colour and depth surfaces, which SetRenderTarget and SetDepthTarget
// return to when given the back-buffer name.
void Graphics::FetchBackBuffer() {
  NIMBIC_CHECKED(mDevice->GetRenderTarget(0, mBackBuffer));
  NIMBIC_CHECKED(mDevice->GetDepthStencilSurface(mBackBufferDepth));
}

// This manager is passed as the user pointer that OnAssetLoaded casts back to Graphics.
void Graphics::RegisterAssetHandlers() {
  Manager& assets = Named("AssetManager");
  for (const AssetType& type : kAssetTypes) {
    CallNamed<RegisterHandlerCall>(assets, "RegisterHandler", type.type, type.directory, &Graphics::OnAssetLoaded,
                                   &ReadTextureInThread, &IgnoreAssetLoaded, &IgnoreAssetLoadStart,
                                   static_cast<void*>(this));
  }
}

void Graphics::OnAssetLoaded(const char* type, const char* assetName, LoadedFile* file, void* user) {
  // A missing type, name, file or manager pointer ignores the callback.
  if (!user || !type || !assetName || !file) return;
  auto* graphics = static_cast<Graphics*>(user);
  const std::string kind = type;
  // Heightmaps are not kept in any registry here.
  if (kind == "Heightmap") return;  // the bytes stay with the asset manager for other readers
  TextureKind textureKind;
  if (kind == "Shader") {
    graphics->LoadShader(assetName, *file);
  } else if (kind == "Model") {
    graphics->LoadModelAsset(assetName, *file);
  } else if (FindTextureKind(kind, textureKind)) {
    graphics->LoadTexture(textureKind, assetName, *file);
    // Freed as soon as the device texture exists; RestoreDevice rebuilds from the raw bytes, not
    // from this read.
    file->prepared.reset();  // the pixels are on the device now
  } else {
    Log(LogOnce, "Graphics: the %s asset '%s' is kept but cannot be drawn yet.\n", type, assetName);
  }
}

void Graphics::LoadShader(const std::string& name, const LoadedFile& file) {
  // The first shader of a name stays.
  if (!mDevice || mShaders.count(name)) return;
  auto shader = std::make_unique<CompiledShader>(name, *this);
  shader->Create(*mDevice, file.data.data(), file.data.size());
  mShaders.emplace(name, std::move(shader));
}

// The mesh is loaded and registered whether or not a device exists; mDevice.get() passes null when
// none exists.
void Graphics::LoadModelAsset(const std::string& name, const LoadedFile& file) {
  // The first mesh of a name stays.
  if (mMeshes.count(name)) return;
  std::unique_ptr<Mesh> mesh = LoadModel(name, file.data.data(), file.data.size(), mDevice.get());
  // A skinned mesh gets an animation controller, and each of its animations is added under its own
  // name.
  if (mesh && mesh->mSkeleton) {
    mesh->mAnimationController = std::make_unique<AnimationController>(*mesh->mSkeleton);
    for (const Animation& animation : mesh->mAnimations) mesh->mAnimationController->AddAnimation(animation.name, animation);
  }
  const Mesh& entered = *mMeshes.emplace(name, std::move(mesh)).first->second;
  // A model loaded while loads block has its textures when its load returns.
  Manager& assets = Named("AssetManager");
  // Each texture request uses the current blocking mode, so a blocking model load returns with its
  // textures loaded.
  const bool blocking = CallNamed<IsLoadCallBlockingCall>(assets, "IsLoadCallBlocking");
  for (const Material& material : entered.mMaterials) {
    for (const MaterialTexture& entry : material.textures) {
      // Materials without a texture name request nothing; every named texture is requested as a
      // Texture2D.
      if (entry.textureName.empty()) continue;
      CallNamed<LoadCall>(assets, "Load", "Texture2D", entry.textureName.c_str(), nullptr, blocking);
    }
  }
}

// Appends the triangles to both vectors; an unknown mesh name leaves them as they were.
void Graphics::GetVertexIndexBuffers(const std::string& meshName, std::vector<float>& positions,
                                     std::vector<uint32_t>& indices) {
  if (const Mesh* mesh = FindMesh(meshName)) mesh->AppendTriangles(positions, indices);
}

void Graphics::LoadTexture(TextureKind kind, const std::string& name, const LoadedFile& file) {
  // The first texture of a name stays, and without a device nothing is registered, so a later load
  // can succeed.
  if (!mDevice || mTextures.count(name)) return;
  auto record = std::make_unique<TextureRecord>(kind);
  // Set by ReadTextureInThread, the only writer of a texture file's prepared read.
  auto* readAhead = static_cast<gfx::TextureFileRead*>(file.prepared.get());
  // readAhead is null when the loader thread stored no read, and data and size are always passed
  // with it.
  record->Create(*mDevice, name, file.data.data(), file.data.size(), readAhead);
  mTextures.emplace(name, std::move(record));
}

bool Graphics::IsWindowExiting() { return CallNamed<bool()>(Named("Window"), "IsExiting"); }

void Graphics::Update() {
  // Only a windowed back buffer follows an outside resize; a fullscreen one keeps its size.
  if (CallNamed<bool()>(Named("Window"), "WasResizedExternally") && mD3DPP.windowed) {
    SetDisplayMode(false, CallNamed<unsigned()>(Named("Window"), "GetWidth"),
                   CallNamed<unsigned()>(Named("Window"), "GetHeight"));
  }
  if (!mDevice) return;
  // A reset is owed while the device is lost or an earlier attempt failed.
  if (mDeviceLost || mResetting) {
    // The frame is skipped after the attempt: no scene is begun, so PostUpdate has nothing to end
    // or present.
    AttemptReset();
    return;
  }
  mVideoPlaying = false;
  // Every video is updated, even after one reports it is playing.
  for (VideoSource* video : mVideos) {
    if (video->UpdatePlayback()) mVideoPlaying = true;
  }
  if (mVideoPlaying) {
    // Nothing is drawn under a video, yet debug entries age as in any frame: those queued for
    // one frame at a time (the AI manager's mesh, say) would otherwise pile up while it plays.
    FlushDebugQueues(false);
    return;
  }
  if (IsWindowExiting()) return;
  // Read once per frame, before the script runs; FlushDebugQueues uses it afterwards to decide
  // whether to draw.
  mDebugEnabled = CallNamed<bool()>(Named("DebugUI"), "IsDebugEnabled");
  // Records whether BeginScene succeeded, so PostUpdate ends and presents only a scene that was
  // begun.
  mSceneOpen = !gfx::Failed(NIMBIC_CHECKED(mDevice->BeginScene()));
  if (mDebugCameraEnabled) {
    mDebugCamera.Step(mCamera, Named("Input"), gEngine->GetFrameTime(), GetAspectRatio());
  }
  // DrawScene sets this flag during GraphicsUpdate, and CheckSceneWasDrawn reads it afterwards.
  mDrewScene = false;
  gEngine->GetScripting().CallGlobal("GraphicsUpdate");
  CheckSceneWasDrawn();
  FlushDebugQueues(mDebugEnabled);
  // The view remembered here becomes the next frame's LAST_VIEW_PROJECT_MATRIX in DrawScene.
  mCamera.RememberLastView();
}

void Graphics::FlushDebugQueues(bool draw) {
  // Flushing with draw false still ages the entries, as the video path needs.
  if (!mDebugDrawing) return;
  mDebugDrawing->FlushLines(draw);
  mDebugDrawing->FlushWorldMeshes(draw);
  mDebugDrawing->FlushShapes(draw);
  mDebugDrawing->FlushText(draw);
}

// The device is asked every frame, a playing video's too: a video presents its own pictures,
// but a device lost meanwhile must be reset as soon as it can be, not after the video ends.
void Graphics::PostUpdate() {
  if (IsWindowExiting()) return;
  if (!mDevice) return;
  const gfx::Result level = mDevice->TestCooperativeLevel();
  // Taken and cleared before anything else, so each begun scene is ended at most once, whatever
  // the cooperative level says.
  const bool sceneOpen = mSceneOpen;
  mSceneOpen = false;
  if (!gfx::Failed(level)) {
    if (sceneOpen) {
      NIMBIC_CHECKED(mDevice->EndScene());
      // Pending screenshots are written only after a successful Present.
      if (!gfx::Failed(NIMBIC_CHECKED(mDevice->Present()))) OnFramePresented();
    }
    // A failed reset still owes one: keep the flag so the next Update tries again.
    mDeviceLost = mResetting;
    return;
  }
  // A device that cannot be reset yet stays flagged, and Update tries AttemptReset every frame
  // until the reset succeeds.
  mDeviceLost = true;
  if (level == gfx::kDeviceNotReset) AttemptReset();
}

void Graphics::AttemptReset() {
  // Both flags are set first, so a failed Reset leaves a reset owed and Update retries it.
  mResetting = true;
  mDeviceLost = true;
  // A scene begun before the reset is gone with it: nothing of it is ended or presented.
  mSceneOpen = false;
  // A retry after a failed Reset finds the resources already released, and LoseDevice returns at
  // once.
  LoseDevice();
  if (gfx::Failed(mDevice->Reset(mD3DPP))) return;
  RestoreDevice();
  mResetting = false;
  // Nothing is owed any more, so one loss or one display-mode change costs one reset.
  mDeviceLost = false;
}

void Graphics::LoseDevice() {
  // The flag pairs each release with exactly one RestoreDevice, however many resets are attempted.
  if (mResourcesReleased) return;
  mResourcesReleased = true;
  for (auto& [name, shader] : mShaders) shader->OnLostDevice();
  mFonts.OnLostDevice();
  for (auto& [name, target] : mRenderTargets) target->Release();
  for (auto& [name, target] : mDepthTargets) target->Release();
  // Managed textures survive a reset, so only the others are released here and recreated in
  // RestoreDevice.
  for (auto& [name, record] : mTextures) {
    if (!record->IsManaged()) record->Release();
  }
  if (mDebugDrawing) mDebugDrawing->ReleaseDeviceResources();
  for (ParticleSystem* system : mParticleSystems) system->ReleaseDeviceResources();
  mParticleVertexDecl.reset();
  CallNamed<void()>(Named("DebugUI"), "OnLostDevice");
  // The back-buffer surfaces are dropped last; CreateDeviceResources fetches them again after the
  // reset.
  mBackBuffer.reset();
  mBackBufferDepth.reset();
}

void Graphics::RestoreDevice() {
  // Restores in the order LoseDevice released: shaders, fonts, targets, textures, debug drawing,
  // device resources, particles, DebugUI.
  if (!mResourcesReleased) return;
  mResourcesReleased = false;
  for (auto& [name, shader] : mShaders) shader->OnResetDevice();
  mFonts.OnResetDevice();
  for (auto& [name, target] : mRenderTargets) {
    // Each render target is recreated against the new back-buffer size, so screen-sized targets
    // follow a display-mode change.
    target->Create(*mDevice, mD3DPP.backBufferWidth, mD3DPP.backBufferHeight);
  }
  for (auto& [name, target] : mDepthTargets) target->Create(*mDevice, mD3DPP);
  for (auto& [name, record] : mTextures) {
    std::size_t size = 0;
    // Unmanaged textures are rebuilt from the bytes the asset manager still holds, without a
    // read-ahead; the bytes are fetched for managed records too, but only unmanaged ones use them.
    const unsigned char* data = CallNamed<GetDataCall>(Named("AssetManager"), "GetData",
                                                       AssetTypeOf(record->GetKind()), name.c_str(), &size);
    if (!record->IsManaged()) record->Create(*mDevice, name, data, size);
  }
  if (mDebugDrawing) mDebugDrawing->CreateDeviceResources(*mDevice);
  CreateDeviceResources();
  for (ParticleSystem* system : mParticleSystems) system->CreateDeviceResources();
  CallNamed<void()>(Named("DebugUI"), "OnResetDevice");
}

void Graphics::SetDisplayMode(bool fullscreen, unsigned width, unsigned height) {
  // A zero width or height changes nothing.
  if (width == 0 || height == 0) return;
  if (fullscreen) {
    bool offered = false;
    // Fullscreen is accepted only for a size the adapter lists for FormatX8R8G8B8; any other size
    // returns with the window and every resource untouched.
    for (const gfx::DisplayMode& mode : mD3D->EnumerateModes(gfx::FormatX8R8G8B8)) {
      if (mode.width == width && mode.height == height) {
        offered = true;
        break;
      }
    }
    if (!offered) return;
    CallNamed<void(unsigned, unsigned)>(Named("Window"), "Fullscreen", width, height);
    mD3DPP.windowed = false;
  } else {
    CallNamed<void(unsigned, unsigned)>(Named("Window"), "Resize", width, height);
    mD3DPP.windowed = true;
  }
  mD3DPP.backBufferWidth = width;
  mD3DPP.backBufferHeight = height;
  // Only an accepted mode loses the device; a refused one leaves every resource alone.
  mDeviceLost = true;
  if (mDevice) {
    AttemptReset();
  } else {
    // With no device there is no reset to owe, so the flag is cleared again at once.
    mDeviceLost = false;
  }
}

float Graphics::GetAspectRatio() {
  // A zero height (a minimised window) must not turn the ratio into infinity.
  if (mD3DPP.backBufferHeight == 0) return 1.0f;
  // For a 1280 by 720 back buffer this gives 1280 / 720, about 1.78.
  return static_cast<float>(mD3DPP.backBufferWidth) / static_cast<float>(mD3DPP.backBufferHeight);
}

int Graphics::GetDesktopWidth() {
  gfx::DisplayMode mode;
  // Returns 0 when the adapter cannot report the desktop mode, as GetDesktopHeight does.
  return gfx::Failed(mD3D->GetDisplayMode(mode)) ? 0 : static_cast<int>(mode.width);
}

int Graphics::GetDesktopHeight() {
  gfx::DisplayMode mode;
  return gfx::Failed(mD3D->GetDisplayMode(mode)) ? 0 : static_cast<int>(mode.height);
}

CompiledShader* Graphics::FindShader(const std::string& name) {
  const auto found = mShaders.find(name);
  // Returns null for an unknown name; SetShader logs that case, and this does not.
  return found == mShaders.end() ? nullptr : found->second.get();
}

void Graphics::SetShader(const std::string& name) {
  CompiledShader* shader = FindShader(name);
  // An unknown name leaves the previous shader current.
  if (!shader) {
    Log(LogOnce, "Graphics error: Unknown shader '%s' was used.\n", name.c_str());
    return;
  }
  mCurrentShader = shader;
}

void Graphics::SetTechnique(const std::string& name) {
  if (!mCurrentShader) {
    Log(LogOnce, "Graphics error: Attempt to set technique '%s' on invalid shader.\n", name.c_str());
    return;
  }
  mCurrentShader->SetTechnique(name);
}

Constant* Graphics::GetConstant(const std::string& name) {
  // Returns null for a name no setter has used; each setter below makes its entry on first use
  // through operator[].
  const auto found = mConstants.find(name);
  return found == mConstants.end() ? nullptr : &found->second;
}

void Graphics::SetMatrixConstant(const std::string& name, const Matrix& value) { mConstants[name].SetMatrix(value); }
void Graphics::SetVector2Constant(const std::string& name, const Vector2& value) {
  mConstants[name].SetVector2(value);
}
void Graphics::SetVector3Constant(const std::string& name, const Vector3& value) {
  mConstants[name].SetVector3(value);
}
void Graphics::SetVector4Constant(const std::string& name, const Vector4& value) {
  mConstants[name].SetVector4(value);
}
void Graphics::SetFloatConstant(const std::string& name, float value) { mConstants[name].SetFloat(value); }
void Graphics::SetBoolConstant(const std::string& name, bool value) { mConstants[name].SetBool(value); }
void Graphics::SetIntegerConstant(const std::string& name, int value) { mConstants[name].SetInteger(value); }
void Graphics::SetTextureConstant(const std::string& name, const std::string& textureName) {
  mConstants[name].SetTexture(textureName);
}

TextureRecord* Graphics::FindTextureRecord(const std::string& name) {
  const auto found = mTextures.find(name);
  return found == mTextures.end() ? nullptr : found->second.get();
}

// Textures are searched before render targets, so a texture hides a render target of the same
// name. The result can be true with a null texture, which is why BindSubsetMaterial tests both.
bool Graphics::LookupTexture(const std::string& name, gfx::BaseTexture*& texture) {
  texture = nullptr;
  if (TextureRecord* record = FindTextureRecord(name)) {
    texture = record->GetTexture();
    return true;
  }
  if (RenderTarget* target = FindRenderTarget(name)) {
    texture = target->GetTexture();
    return true;
  }
  Log(LogOnce, "Graphics error: Unknown texture '%s' was used (not found as a texture or render target).\n",
      name.c_str());
  return false;
}

Mesh* Graphics::FindMesh(const std::string& name) {
  const auto found = mMeshes.find(name);
  return found == mMeshes.end() ? nullptr : found->second.get();
}

bool Graphics::SelectMesh(const std::string& name) {
  mCurrentMesh = FindMesh(name);
  // The name is kept even when unknown, for the messages of later calls.
  mCurrentMeshName = name;
  // Cleared so a bone array set for the previous mesh is not bound to this mesh's subsets.
  mBoneMatrixConstant.clear();
  if (!mCurrentMesh) Log(LogOnce, "Graphics error: Attempt to set unknown mesh '%s'.\n", name.c_str());
  return mCurrentMesh != nullptr;
}

void Graphics::SetMesh(const std::string& name) {
  // With materials off, BindSubsetMaterial uses white diffuse and binds no textures.
  if (SelectMesh(name)) mCurrentMesh->mDrawWithMaterials = false;
}

void Graphics::SetMeshWithMaterials(const std::string& name, const std::string& prefix) {
  if (!SelectMesh(name)) return;
  // The prefix is placed before every material constant name, so prefix "SKY_" binds the diffuse
  // texture as "SKY_DIFFUSE_TEXTURE".
  mMaterialPrefix = prefix;
  mCurrentMesh->mDrawWithMaterials = true;
}

// Applies only in BindSubsetMaterial, to textures named exactly `from`, and lasts until it is set
// again; an empty `from` turns it off.
void Graphics::SetReplacementTexture(const std::string& from, const std::string& to) {
  mReplacementFrom = from;
  mReplacementTo = to;
}

void Graphics::SetBoneMatrixArray(const std::string& constantName) {
  if (!mCurrentMesh) {
    Log(LogOnce, "Graphics error: Attempt to set bone matrix array '%s' for unknown mesh '%s'.\n",
        constantName.c_str(), mCurrentMeshName.c_str());
    return;
  }
  if (!mCurrentMesh->mAnimationController) {
    Log(LogOnce, "Graphics error: Attempt to set bone matrix array '%s' for a non-skinned mesh '%s'.\n",
        constantName.c_str(), mCurrentMeshName.c_str());
    return;
  }
  const std::vector<SkinningMatrix>& skinning = mCurrentMesh->mAnimationController->GetSkinningMatrices();
  // With no skinning matrices the constant is not remembered, so BindSubsetBones does nothing for
  // this mesh.
  if (skinning.empty()) return;
  mConstants[constantName].SetRaw(skinning.data(), skinning.size() * sizeof(SkinningMatrix), true);
  // Remembered so BindSubsetBones can upload per-subset palettes under this name.
  mBoneMatrixConstant = constantName;
}

void Graphics::SetAnimation(AnimationNode* root, float time) {
  if (!mCurrentMesh) {
    Log(LogOnce, "Graphics error: Attempt to set animation for unknown mesh '%s'.\n", mCurrentMeshName.c_str());
    return;
  }
  if (!mCurrentMesh->mAnimationController) {
    Log(LogOnce, "Graphics error: Attempt to set animation for a non-skinned mesh '%s'.\n", mCurrentMeshName.c_str());
    return;
  }
  mCurrentMesh->mAnimationController->SetAnimation(root, time);
}

bool Graphics::CanDraw() {
  if (IsWindowExiting()) return false;
  // Nothing is drawn while a reset is owed; this case and window exit give no message, while a
  // missing mesh or shader is logged.
  if (mResetting) return false;
  if (!mCurrentMesh) {
    Log(LogOnce, "Graphics error: Attempt to draw an invalid mesh '%s' (not found!).\n", mCurrentMeshName.c_str());
    return false;
  }
  if (!mCurrentShader) {
    Log(LogOnce, "Graphics error: Attempt to draw '%s' using invalid shader.\n", mCurrentMeshName.c_str());
    return false;
  }
  return mDevice != nullptr;
}

void Graphics::Draw() {
  if (!CanDraw()) return;
  // Draws every subset in order, and each subset binds its own material and bones.
  for (std::size_t i = 0; i < mCurrentMesh->mSubsets.size(); ++i) DrawSubsetNow(static_cast<unsigned>(i));
}

void Graphics::DrawSubset(int index) {
  if (!CanDraw()) return;
  // Negative indices are rejected here, before the cast to unsigned would turn them into huge
  // values; indices that are too large are rejected in DrawSubsetNow.
  if (index < 0) {
    Log(LogOnce, "Graphics error: Attempt to draw an invalid subset (%d) of mesh '%s'.\n", index,
        mCurrentMeshName.c_str());
    return;
  }
  DrawSubsetNow(static_cast<unsigned>(index));
}

void Graphics::DrawSubsetNow(unsigned index) {
  Mesh& mesh = *mCurrentMesh;
  if (index >= mesh.mSubsets.size()) {
    Log(LogOnce, "Graphics error: Attempt to draw an invalid subset (%d) of mesh '%s'.\n", static_cast<int>(index),
        mCurrentMeshName.c_str());
    return;
  }
  MeshSubset& subset = mesh.mSubsets[index];
  BindSubsetMaterial(mesh, subset);
  BindSubsetBones(mesh, subset);
  // A declaration index past the mesh's list sets a null declaration.
  const bool hasDeclaration = subset.mVertexDecl < mesh.mVertexDeclarations.size();
  gfx::VertexDeclaration* declaration = hasDeclaration ? mesh.mVertexDeclarations[subset.mVertexDecl].get() : nullptr;
  NIMBIC_CHECKED(mDevice->SetVertexDeclaration(declaration));
  NIMBIC_CHECKED(mDevice->SetStreamSource(0, subset.mVertexBuffer.get(), 0, subset.mVertexStride));
  NIMBIC_CHECKED(mDevice->SetIndices(subset.mIndexBuffer.get()));
  mCurrentShader->Begin();
  // Draws once for each pass while NextPass returns false. The triangle count is the index count
  // over three, so 36 indices draw 12 triangles.
  while (!mCurrentShader->NextPass()) {
    NIMBIC_CHECKED(mDevice->DrawIndexedPrimitive(gfx::PrimitiveTriangleList, 0, 0, subset.mNumVertices, 0,
                                                 static_cast<uint32_t>(subset.mIndexArray.size() / 3)));
  }
  mCurrentShader->End();
}

void Graphics::BindSubsetMaterial(const Mesh& mesh, const MeshSubset& subset) {
  static constexpr float kWhite[4] = {1, 1, 1, 1};
  // Set for every subset, materials or not, so a value from the previous subset never remains.
  SetFloatConstant("VERTEX_COLORS", mesh.HasVertexColours(subset) ? 1.0f : 0.0f);
  // Texture constants are not touched on this path, so those from an earlier draw stay bound.
  if (!mesh.mDrawWithMaterials || subset.mMaterial >= mesh.mMaterials.size()) {
    SetVector4Constant("MATERIAL_DIFFUSE", Vector4(kWhite[0], kWhite[1], kWhite[2], kWhite[3]));
    return;
  }
  const Material& material = mesh.mMaterials[subset.mMaterial];
  SetVector4Constant("MATERIAL_DIFFUSE",
                     Vector4(material.diffuse[0], material.diffuse[1], material.diffuse[2], material.diffuse[3]));
  const std::string diffuseConstant = mMaterialPrefix + "DIFFUSE_TEXTURE";
  bool diffuseBound = false;
  for (const MaterialTexture& entry : material.textures) {
    const bool replaced = !mReplacementFrom.empty() && entry.textureName == mReplacementFrom;
    const std::string& textureName = replaced ? mReplacementTo : entry.textureName;
    const std::string constantName = mMaterialPrefix + entry.constantName;
    // Textures other than the diffuse one are bound by name without checking that they exist.
    if (constantName != diffuseConstant) {
      SetTextureConstant(constantName, textureName);
      continue;
    }
    gfx::BaseTexture* texture = nullptr;
    // A later diffuse entry overrides an earlier one, so the last diffuse entry in the material
    // decides.
    diffuseBound = LookupTexture(textureName, texture) && texture;
    if (diffuseBound) SetTextureConstant(constantName, textureName);
  }
  // When no diffuse texture resolved, white is bound so the material colour shows unchanged.
  if (!diffuseBound) SetTextureConstant(diffuseConstant, WhiteTexture());
}

void Graphics::BindSubsetBones(const Mesh& mesh, const MeshSubset& subset) {
  // Only subsets marked 1, on a mesh with a controller, after SetBoneMatrixArray has named a
  // constant.
  if (subset.mSkinned != 1 || mBoneMatrixConstant.empty() || !mesh.mAnimationController) return;
  const std::vector<SkinningMatrix>& skinning = mesh.mAnimationController->GetSkinningMatrices();
  if (subset.mBonePalette.empty()) {
    mConstants[mBoneMatrixConstant].SetRaw(skinning.data(), skinning.size() * sizeof(SkinningMatrix), true);
    return;
  }
  // A palette of {4, 9} uploads skinning[4] and then skinning[9]; an index past the skinning list
  // uploads a default SkinningMatrix. The member vector keeps its capacity from subset to subset.
  mPaletteMatrices.clear();
  for (uint16_t bone : subset.mBonePalette) {
    mPaletteMatrices.push_back(bone < skinning.size() ? skinning[bone] : SkinningMatrix{});
  }
  mConstants[mBoneMatrixConstant].SetRaw(mPaletteMatrices.data(), mPaletteMatrices.size() * sizeof(SkinningMatrix),
                                         true);
}

// A 1x1 opaque white picture (an uncompressed top-left TGA), made on first use.
const std::string& Graphics::WhiteTexture() {
  static const std::string kName = "$white$";
  // Without a device the name is returned with no texture behind it; after the first creation it
  // is found in the registry.
  if (!mDevice || mTextures.count(kName)) return kName;
  static constexpr uint8_t kWhiteTga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0x28,
                                          0xFF, 0xFF, 0xFF, 0xFF};
  auto record = std::make_unique<TextureRecord>(TextureKind::Plain);
  record->Create(*mDevice, kName, kWhiteTga, sizeof kWhiteTga);
  mTextures.emplace(kName, std::move(record));
  return kName;
}

void Graphics::DrawScene(float timeStep, bool keepLast) {
  mDrewScene = true;
  // The product multiplies view by projection, in the same order for the current and the last
  // view.
  SetMatrixConstant("VIEW_PROJECT_MATRIX", mCamera.GetView() * mCamera.GetProj());
  SetMatrixConstant("LAST_VIEW_PROJECT_MATRIX", mCamera.GetLastView() * mCamera.GetProj());
  // Sorted every time the scene is drawn, and the stable sort keeps components of equal layer in
  // the order they were added.
  mDisplayList.Sort();
  mDisplayList.DrawBeforeParticles(timeStep, keepLast);
  DrawParticleSystems(timeStep);
  mDisplayList.DrawAfterParticles(timeStep, keepLast);
}

void Graphics::DrawParticleSystems(float timeStep) {
  // Each system is updated, uploaded and drawn in the order it was added.
  for (ParticleSystem* system : mParticleSystems) {
    system->Update(timeStep);
    system->Upload();
    system->Draw();
  }
}

void Graphics::AddParticleSystem(ParticleSystem* system) { mParticleSystems.push_back(system); }

// Removes every occurrence of the system.
void Graphics::RemoveParticleSystem(ParticleSystem* system) { std::erase(mParticleSystems, system); }

void Graphics::AddDisplayComponent(DisplayComponent* component) {
  mDisplayComponents.insert(component);
  mDisplayList.Add(component);
  if (mDisplayShader.empty()) {
    Log(LogOnce, "Graphics: A display component was added while no display shader is set; nothing it shows is "
                 "drawn until SetupPipeline calls Graphics:SetDisplayShader(name).\n");
  }
}

void Graphics::CheckSceneWasDrawn() {
  // The count restarts whenever the scene is drawn or no display components exist.
  if (mDrewScene || mDisplayList.GetCount() == 0) {
    mFramesWithoutScene = 0;
    return;
  }
  // A pipeline may leave the scene out for a few frames on purpose (behind an intro, say).
  if (++mFramesWithoutScene == kFramesBeforeMissingSceneMessage) {
    Log(LogOnce, "Graphics: The scene has display components, but GraphicsUpdate does not call "
                 "Graphics:DrawScene(time step, keep-last); nothing they show is drawn.\n");
  }
}

void Graphics::RemoveDisplayComponent(DisplayComponent* component) {
  mDisplayComponents.erase(component);
  mDisplayList.Remove(component);
}

void Graphics::Clear(unsigned flags, unsigned color, float z, unsigned stencil) {
  if (!mDevice) return;
  NIMBIC_CHECKED(mDevice->Clear(flags, color, z, stencil));
}

void Graphics::BeginEvent(const std::string& name) {
  // The colour is a fixed constant, and the name is cut to the longest length allowed.
  if (mDevice) mDevice->BeginEvent(kEventColor, name.substr(0, kLongestEventName - 1));
}

void Graphics::EndEvent() {
  if (mDevice) mDevice->EndEvent();
}

RenderTarget* Graphics::FindRenderTarget(const std::string& name) {
  const auto found = mRenderTargets.find(name);
  return found == mRenderTargets.end() ? nullptr : found->second.get();
}

DepthTarget* Graphics::FindDepthTarget(const std::string& name) {
  const auto found = mDepthTargets.find(name);
  return found == mDepthTargets.end() ? nullptr : found->second.get();
}

void Graphics::SetRenderTarget(const std::string& name, unsigned index) {
  if (!mDevice) return;
  // The reserved name always selects the device's own surface, so a render target registered under
  // that name is never reached here.
  if (name == kBackBufferName) {
    NIMBIC_CHECKED(mDevice->SetRenderTarget(index, mBackBuffer.get()));
    return;
  }
  RenderTarget* target = FindRenderTarget(name);
  if (!target) {
    Log(LogOnce, "Graphics error: Attempt to set unknown render target '%s'.\n", name.c_str());
    return;
  }
  NIMBIC_CHECKED(mDevice->SetRenderTarget(index, target->GetSurface()));
}

void Graphics::UnsetRenderTarget(unsigned index) {
  if (!mDevice) return;
  NIMBIC_CHECKED(mDevice->SetRenderTarget(index, nullptr));
}

void Graphics::SetDepthTarget(const std::string& name) {
  if (!mDevice) return;
  // The same reserved name selects the automatic depth-stencil surface kept by FetchBackBuffer.
  if (name == kBackBufferName) {
    mDevice->SetDepthStencilSurface(mBackBufferDepth.get());
    return;
  }
  DepthTarget* target = FindDepthTarget(name);
  if (!target) {
    Log(LogOnce, "Graphics error: Attempt to set unknown depth target '%s'.\n", name.c_str());
    return;
  }
  NIMBIC_CHECKED(mDevice->SetDepthStencilSurface(target->GetSurface()));
}

void Graphics::UnsetDepthTarget() {
  if (!mDevice) return;
  NIMBIC_CHECKED(mDevice->SetDepthStencilSurface(nullptr));
}

void Graphics::AddRenderTarget(const std::string& name, bool fixed, float width, float height, unsigned format) {
  // The first target of a name stays; no device object is made for a duplicate.
  if (mRenderTargets.count(name)) return;
  auto target = std::make_unique<RenderTarget>(fixed, width, height, format);
  // Fixed targets take width and height in pixels, screen targets take ratios of the back buffer.
  // While resources are released, the device object is made later by RestoreDevice.
  if (mDevice && !mResourcesReleased) target->Create(*mDevice, mD3DPP.backBufferWidth, mD3DPP.backBufferHeight);
  mRenderTargets.emplace(name, std::move(target));
}

void Graphics::AddDepthTarget(const std::string& name, bool fixed, float width, float height, unsigned format) {
  // The first depth target of a name stays, as with render targets.
  if (mDepthTargets.count(name)) return;
  auto target = std::make_unique<DepthTarget>(fixed, width, height, format);
  if (mDevice && !mResourcesReleased) target->Create(*mDevice, mD3DPP);
  mDepthTargets.emplace(name, std::move(target));
}

void Graphics::AddFixedRenderTarget(const std::string& name, unsigned width, unsigned height, unsigned format) {
  AddRenderTarget(name, true, static_cast<float>(width), static_cast<float>(height), format);
}

void Graphics::AddScreenRenderTarget(const std::string& name, float widthRatio, float heightRatio, unsigned format) {
  AddRenderTarget(name, false, widthRatio, heightRatio, format);
}

void Graphics::AddFixedDepthTarget(const std::string& name, unsigned width, unsigned height, unsigned format) {
  AddDepthTarget(name, true, static_cast<float>(width), static_cast<float>(height), format);
}

void Graphics::AddScreenDepthTarget(const std::string& name, float widthRatio, float heightRatio, unsigned format) {
  AddDepthTarget(name, false, widthRatio, heightRatio, format);
}

bool Graphics::SaveScreenshot(const std::string& path) {
  // Asked for before any frame was shown (from GameStart.lua, say): the first one shown is saved.
  if (mDevice && !mPresentedAFrame) {
    mPendingScreenshots.push_back(path);
    return true;
  }
  return WriteScreenshot(path);
}

bool Graphics::WriteScreenshot(const std::string& path) {
  gfx::Image image;
  if (!mDevice || gfx::Failed(mDevice->ReadPresentedFrame(image)) || image.rgba.empty()) {
    Log(LogOnce, "Graphics error: No presented frame to save as '%s'.\n", path.c_str());
    return false;
  }
  // The folder is made on demand, so a game can keep its pictures apart ("screenshots/...").
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  // Errors from making the folder are ignored here; WritePng then reports the failure to write.
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  std::string error;
  if (!gfx::WritePng(path, image, error)) {
    Log(LogOnce, "Graphics error: Could not save the screenshot '%s': %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

void Graphics::OnFramePresented() {
  mPresentedAFrame = true;
  // Moved out before writing and then cleared, because a moved-from vector's contents are
  // unspecified.
  const std::vector<std::string> pending = std::move(mPendingScreenshots);
  mPendingScreenshots.clear();
  for (const std::string& path : pending) WriteScreenshot(path);
}

void Graphics::SetDebugDrawing(std::unique_ptr<DebugDrawing> debugDrawing) {
  mDebugDrawing->ReleaseDeviceResources();
  // A null argument puts back a default DebugDrawing bound to this manager.
  mDebugDrawing = debugDrawing ? std::move(debugDrawing) : std::make_unique<DebugDrawing>(*this);
  // While resources are released, RestoreDevice creates the new object's resources instead.
  if (mDevice && !mResourcesReleased) mDebugDrawing->CreateDeviceResources(*mDevice);
}

void Graphics::AddVideo(VideoSource* video) {
  // A null video is ignored.
  if (video) mVideos.push_back(video);
}

gfx::Font* Graphics::GetFont(const std::string& face, int height) {
  if (!mDevice) return nullptr;
  gfx::FontDescription description;
  // Scripts choose any int; no face is drawn taller than this, and the sign (cell or em
  // height) must survive being made positive.
  constexpr int kTallestFont = 4096;
  // For example -10000 becomes -4096 and 5000 becomes 4096, and each keeps its sign.
  description.height = std::clamp(height, -kTallestFont, kTallestFont);
  description.mipLevels = 3;
  description.charSet = 1;
  description.quality = 6;
  description.SetFaceName(face);
  gfx::Font* font = nullptr;
  // Fonts are looked up through mFonts by the full description; the result stays null if nothing
  // is found.
  NIMBIC_CHECKED(mFonts.Find(*mDevice, description, font));
  return font;
}
// Removes every occurrence of the video.
void Graphics::RemoveVideo(VideoSource* video) { std::erase(mVideos, video); }

}  // namespace Nimbic
