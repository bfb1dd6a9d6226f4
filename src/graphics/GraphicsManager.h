#pragma once
// The "Graphics" manager: owns the device and the registries of graphics resources by name,
// runs the frame (begin the scene, let the pipeline script draw, flush the debug queues, end
// and present) and carries the device through loss and reset. What is drawn is decided by
// the pipeline script, which reaches this manager as the script global "Graphics".
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Manager.h"
#include "gfx/Adapter.h"
#include "gfx/FontCache.h"
#include "graphics/debug/DebugCamera.h"
#include "graphics/debug/DebugDrawing.h"
#include "graphics/display/Camera.h"
#include "graphics/display/DepthTarget.h"
#include "graphics/display/DisplayList.h"
#include "graphics/display/RenderTarget.h"
#include "graphics/effects/CompiledShader.h"
#include "graphics/effects/Constant.h"
#include "graphics/effects/TextureRecord.h"
#include "graphics/models/Mesh.h"
#include "graphics/particles/ParticleSystem.h"
#include "graphics/video/VideoSource.h"

namespace Nimbic {

class DisplayComponent;
struct LoadedFile;

class Graphics final : public Manager {
 public:
  // On the OpenGL device.
  Graphics();
  // pipelineScript defines InitializeGraphics, SetupPipeline and GraphicsUpdate.
  explicit Graphics(std::unique_ptr<gfx::Adapter> adapter,
                    std::string pipelineScript = "../assets/scripts/GraphicsPipeline.lua");
  ~Graphics() override;

  void RegisterFunctions() override;
  void BindScript() override;
  void Initialize() override;
  void Update() override;
  void PostUpdate() override;

  // Named functions.
  gfx::Device* GetDevice() { return mDevice.get(); }
  unsigned GetWidth() { return mD3DPP.backBufferWidth; }
  unsigned GetHeight() { return mD3DPP.backBufferHeight; }
  Vector3 GetCameraPosition() { return mCamera.GetPosition(); }
  Vector3 GetCameraLook() { return mCamera.GetWorldForward(); }
  Vector3 GetCameraUp() { return mCamera.GetWorldUp(); }
  void EnableDebugCamera(bool enabled) { mDebugCameraEnabled = enabled; }
  // Appends the named mesh's positions and triangle indices; an unknown name appends nothing.
  void GetVertexIndexBuffers(const std::string& meshName, std::vector<float>& positions,
                             std::vector<uint32_t>& indices);

  // The script interface of the pipeline.
  float GetAspectRatio();
  int GetDesktopWidth();
  int GetDesktopHeight();
  bool IsFullscreen() { return !mD3DPP.windowed; }
  void SetShader(const std::string& name);
  void SetConstant(const std::string& name, const Constant& constant) { mConstants[name] = constant; }
  // Null when no constant of that name was set.
  Constant* GetConstant(const std::string& name);
  void SetTechnique(const std::string& name);
  void SetMesh(const std::string& name);
  void SetMeshWithMaterials(const std::string& name, const std::string& prefix);
  void SetReplacementTexture(const std::string& from, const std::string& to);
  void UnsetReplacementTexture() { mReplacementFrom.clear(); }
  // Makes root the current mesh's animation root and advances it by time seconds.
  void SetAnimation(AnimationNode* root, float time);
  void SetBoneMatrixArray(const std::string& constantName);
  void Draw();
  void DrawSubset(int index);
  void SetCamera(const Camera& camera) { mCamera.CopyKeepingLastView(camera); }
  Camera& GetCamera() { return mCamera; }
  void SetDisplayMode(bool fullscreen, unsigned width, unsigned height);
  void Clear(unsigned flags, unsigned color, float z, unsigned stencil);
  void SetDisplayShader(const std::string& name) { mDisplayShader = name; }
  const std::string& GetDisplayShader() const { return mDisplayShader; }
  void DrawScene(float timeStep, bool keepLast);
  void SetMatrixConstant(const std::string& name, const Matrix& value);
  void SetVector2Constant(const std::string& name, const Vector2& value);
  void SetVector3Constant(const std::string& name, const Vector3& value);
  void SetVector4Constant(const std::string& name, const Vector4& value);
  void SetFloatConstant(const std::string& name, float value);
  void SetBoolConstant(const std::string& name, bool value);
  void SetIntegerConstant(const std::string& name, int value);
  void SetTextureConstant(const std::string& name, const std::string& textureName);
  void BeginEvent(const std::string& name);
  void EndEvent();
  void SetRenderTarget(const std::string& name, unsigned index);
  void UnsetRenderTarget(unsigned index);
  void SetDepthTarget(const std::string& name);
  void UnsetDepthTarget();
  void AddFixedRenderTarget(const std::string& name, unsigned width, unsigned height, unsigned format);
  void AddScreenRenderTarget(const std::string& name, float widthRatio, float heightRatio, unsigned format);
  void AddFixedDepthTarget(const std::string& name, unsigned width, unsigned height, unsigned format);
  void AddScreenDepthTarget(const std::string& name, float widthRatio, float heightRatio, unsigned format);
  // Writes the last presented frame as a PNG file; false (and a message) when it cannot.
  // Before the first frame is presented, that frame is written once it is.
  bool SaveScreenshot(const std::string& path);

  // Debug drawing, as named functions and script methods: the lifetime code, a packed ARGB
  // colour, then the shape (see DebugDrawing).
  void DebugDrawBox(int code, unsigned colour, const Matrix& rotation, const Vector3& centre, const Vector3& dimensions) {
    mDebugDrawing->AddBox(code, colour, rotation, centre, dimensions);
  }
  void DebugDrawSphere(int code, unsigned colour, float x, float y, float z, float radius) {
    mDebugDrawing->AddSphere(code, colour, Vector3(x, y, z), radius);
  }
  void DebugDrawRotatedSphere(int code, unsigned colour, const Matrix& rotation, const Vector3& centre, float radius) {
    mDebugDrawing->AddRotatedSphere(code, colour, rotation, centre, radius);
  }
  void DebugDrawCone(int code, unsigned colour, const Matrix& rotation, const Vector3& position, float radius,
                     float height) {
    mDebugDrawing->AddCone(code, colour, rotation, position, radius, height);
  }
  void DebugDrawPoint(int code, unsigned colour, float x, float y, float z, float size) {
    mDebugDrawing->AddPoint(code, colour, Vector3(x, y, z), size);
  }
  void DebugDrawLine(int code, unsigned colour, const Vector3& start, const Vector3& end) {
    mDebugDrawing->AddLine(code, colour, start, end);
  }
  void DebugDrawVector(int code, unsigned colour, const Vector3& origin, const Vector3& vector) {
    mDebugDrawing->AddVector(code, colour, origin, vector);
  }
  void DebugDrawTriangle(int code, unsigned colour, const Vector3& a, const Vector3& b, const Vector3& c) {
    mDebugDrawing->AddTriangle(code, colour, a, b, c);
  }
  void DebugDrawSimplex(int code, unsigned colour, const std::vector<Vector3>& points) {
    mDebugDrawing->AddSimplex(code, colour, points);
  }
  void DebugDrawHull(int code, unsigned colour, const std::vector<Vector3>& points) {
    mDebugDrawing->AddHull(code, colour, points);
  }
  void DebugDrawMesh(int code, unsigned colour, const std::vector<Vector3>& vertices) {
    mDebugDrawing->AddMesh(code, colour, vertices);
  }
  void DebugDrawIndexedMesh(int code, unsigned colour, const std::vector<Vector3>& vertices,
                            const std::vector<uint32_t>& indices) {
    mDebugDrawing->AddIndexedMesh(code, colour, vertices, indices);
  }
  void DebugDrawWorldMesh(int code, unsigned colour, const std::vector<Vector3>& vertices,
                          const std::vector<uint32_t>& indices, const Matrix& world) {
    mDebugDrawing->AddIndexedMesh(code, colour, vertices, indices, world);
  }
  void DebugDrawScreenText(int code, unsigned colour, int x, int y, const char* text) {
    mDebugDrawing->AddText(code, colour, Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f), true,
                           DebugTextQueue::kDefaultFace, DebugTextQueue::kDefaultSize, 1.0f, text);
  }
  void DebugDrawWorldText(int code, unsigned colour, const Vector3& position, const char* text) {
    mDebugDrawing->AddText(code, colour, position, false, DebugTextQueue::kDefaultFace, DebugTextQueue::kDefaultSize,
                           1.0f, text);
  }
  // The first flag is accepted as callers pass it and changes nothing; the second is 1 for a
  // position in pixels on the screen.
  void DebugDrawText(int code, unsigned colour, const Vector3& position, const char* face, int size, float scale,
                     int /*flag*/, int screen, const char* text) {
    mDebugDrawing->AddText(code, colour, position, screen == 1, face, size, scale, text);
  }

  // Registries, for the parts of the graphics subsystem that draw through them.
  RenderTarget* FindRenderTarget(const std::string& name);
  DepthTarget* FindDepthTarget(const std::string& name);
  Mesh* FindMesh(const std::string& name);
  // Makes name the current mesh; false (reported once) when there is none.
  bool SelectMesh(const std::string& name);
  CompiledShader* FindShader(const std::string& name);
  CompiledShader* GetCurrentShader() const { return mCurrentShader; }
  TextureRecord* FindTextureRecord(const std::string& name);
  // A texture by name: textures first, then render targets. False (and the unknown-texture
  // message) when neither has it; a known texture that failed to load yields null.
  bool LookupTexture(const std::string& name, gfx::BaseTexture*& texture);
  // Never null: setting null puts back a debug drawing of the manager's own.
  void SetDebugDrawing(std::unique_ptr<DebugDrawing> debugDrawing);
  // The cached font of face at height pixels, created on first use (a failure is reported
  // and yields null). Valid until the next GetFont.
  gfx::Font* GetFont(const std::string& face, int height);
  DebugDrawing& GetDebugDrawing() { return *mDebugDrawing; }
  // Every living display component, drawn or carried by another; the list the scene draws.
  void AddDisplayComponent(DisplayComponent* component);
  void RemoveDisplayComponent(DisplayComponent* component);
  DisplayList& GetDisplayList() { return mDisplayList; }
  // Videos register themselves for their lifetime; each frame they play in this order.
  void AddVideo(VideoSource* video);
  void RemoveVideo(VideoSource* video);
  // Particle systems register themselves for their lifetime; they are drawn in this order.
  void AddParticleSystem(ParticleSystem* system);
  void RemoveParticleSystem(ParticleSystem* system);
  gfx::VertexDeclaration* GetParticleVertexDecl() const { return mParticleVertexDecl.get(); }
  bool IsDeviceLost() const { return mDeviceLost; }
  bool IsResetting() const { return mResetting; }

  // The handler of every graphics asset type.
  static void OnAssetLoaded(const char* type, const char* assetName, LoadedFile* file, void* user);

 private:
  void RegisterNamedFunctions();
  void RegisterAssetHandlers();
  void CreateDeviceResources();
  void FetchBackBuffer();
  void AttemptReset();
  void LoseDevice();
  void RestoreDevice();
  bool IsWindowExiting();
  bool CanDraw();
  // Draws the debug queues when draw is true, and ages them in any case.
  void FlushDebugQueues(bool draw);
  void AddRenderTarget(const std::string& name, bool fixed, float width, float height, unsigned format);
  void AddDepthTarget(const std::string& name, bool fixed, float width, float height, unsigned format);
  void LoadShader(const std::string& name, const LoadedFile& file);
  void LoadModelAsset(const std::string& name, const LoadedFile& file);
  void LoadTexture(TextureKind kind, const std::string& name, const LoadedFile& file);
  void DrawSubsetNow(unsigned index);
  // Binds what a subset draws with: its material's textures and colour, with a white texture
  // where the diffuse one is absent or missing, so nothing from an earlier draw shows through.
  void BindSubsetMaterial(const Mesh& mesh, const MeshSubset& subset);
  // Hands the shader the skinning matrices a skinned subset's blend indices name.
  void BindSubsetBones(const Mesh& mesh, const MeshSubset& subset);
  const std::string& WhiteTexture();
  void DrawParticleSystems(float timeStep);
  // Says once when frames go by with display components but without DrawScene.
  void CheckSceneWasDrawn();
  bool WriteScreenshot(const std::string& path);
  // Writes the screenshots asked for before the first frame was presented.
  void OnFramePresented();

  std::string mPipelineScript;
  // Every living display component, listed or carried, to be detached when the manager goes.
  std::unordered_set<DisplayComponent*> mDisplayComponents;
  DisplayList mDisplayList;
  std::string mDisplayShader;
  Mesh* mCurrentMesh = nullptr;
  std::string mCurrentMeshName;
  std::string mMaterialPrefix;
  std::string mReplacementFrom;
  std::string mReplacementTo;
  // Set by SetBoneMatrixArray for the current mesh: the constant each skinned subset's draw fills.
  std::string mBoneMatrixConstant;
  std::vector<SkinningMatrix> mPaletteMatrices;
  std::vector<VideoSource*> mVideos;
  std::map<std::string, std::unique_ptr<Mesh>> mMeshes;
  std::map<std::string, std::unique_ptr<CompiledShader>> mShaders;
  std::map<std::string, std::unique_ptr<TextureRecord>> mTextures;
  std::map<std::string, std::unique_ptr<RenderTarget>> mRenderTargets;
  std::map<std::string, std::unique_ptr<DepthTarget>> mDepthTargets;
  CompiledShader* mCurrentShader = nullptr;
  std::map<std::string, Constant> mConstants;
  Camera mCamera;
  DebugCamera mDebugCamera;
  std::unique_ptr<gfx::Adapter> mD3D;
  std::unique_ptr<gfx::Device> mDevice;
  gfx::PresentParameters mD3DPP;
  bool mResetting = false;
  bool mVideoPlaying = false;
  gfx::FontCache mFonts;
  std::unique_ptr<gfx::VertexDeclaration> mParticleVertexDecl;
  std::unique_ptr<gfx::Surface> mBackBuffer;
  std::unique_ptr<gfx::Surface> mBackBufferDepth;
  bool mDeviceLost = false;
  // A scene was begun this frame and no reset has discarded it: PostUpdate ends and presents it.
  bool mSceneOpen = false;
  // Set between LoseDevice and the RestoreDevice of a successful reset, so that a retried
  // reset releases nothing twice.
  bool mResourcesReleased = false;
  bool mDebugEnabled = true;
  bool mDebugCameraEnabled = false;
  bool mPresentedAFrame = false;
  // Whether this frame's GraphicsUpdate called DrawScene, and for how many frames in a row it
  // did not while there were display components.
  static constexpr int kFramesBeforeMissingSceneMessage = 30;
  bool mDrewScene = false;
  int mFramesWithoutScene = 0;
  std::vector<std::string> mPendingScreenshots;
  std::unique_ptr<DebugDrawing> mDebugDrawing;
  std::vector<ParticleSystem*> mParticleSystems;
};

}  // namespace Nimbic
