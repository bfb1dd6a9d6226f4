/*
 * Exposes the graphics subsystem to the scripting layer. BindGraphicsScriptInterface registers the
 * reference docs for graphics and display first. It then binds the math types, Camera and
 * Constant, then the animation node and display component classes, then the manager class, and the
 * particle interface last. BindCamera and BindManager map each script method name onto a Camera or
 * Graphics member, and BindManager also publishes the engine's manager as the script global
 * Graphics. The script names used here are the keys of the graphics docs tables, so a binding and
 * its reference entry have to change together.
 */
#include "graphics/GraphicsScriptInterface.h"

#include "graphics/GraphicsManager.h"
#include "graphics/GraphicsScriptDocs.h"
#include "graphics/MathScriptInterface.h"
#include "graphics/animation/AnimationNodeScriptClasses.h"
#include "graphics/display/DisplayComponentScriptClasses.h"
#include "graphics/effects/ConstantScriptClass.h"
#include "graphics/particles/ParticleScriptInterface.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Matrices are handed to scripts as copies, so none points into a camera that goes away.
void BindCamera(Scripting& s) {
  // Here the script class name equals the C++ type name, unlike the manager's; every Camera entry
  // in the docs is keyed by it.
  s.BindClass<Camera>("Camera");
  s.BindConstructor<Camera>("");
  s.BindMethod<Camera>("Initialize", &Camera::Initialize);
  s.BindMethod<Camera>("BuildSpherical", &Camera::BuildSpherical);
  s.BindMethod<Camera>("BuildAngles", &Camera::BuildAngles);
  s.BindMethod<Camera>("BuildDirectional", &Camera::BuildDirectional);
  s.BindMethod<Camera>("BuildDirectionalOrtho", &Camera::BuildDirectionalOrtho);
  s.BindMethod<Camera>("GetWorldRight", &Camera::GetWorldRight);
  s.BindMethod<Camera>("GetWorldUp", &Camera::GetWorldUp);
  s.BindMethod<Camera>("GetWorldForward", &Camera::GetWorldForward);
  s.BindMethod<Camera>("GetWorldDirection", &Camera::GetWorldDirection);
  s.BindMethod<Camera>("GetPosition", &Camera::GetPosition);
  s.BindMethod<Camera>("GetWorldPosition", &Camera::GetWorldPosition);
  s.BindMethod<Camera>("SetPosition", &Camera::SetPosition);
  s.BindMethod<Camera>("AddToPosition", &Camera::AddToPosition);
  s.BindMethod<Camera>("SetUpVector", &Camera::SetUpVector);
  s.BindMethod<Camera>("SetFOV", &Camera::SetFOV);
  s.BindMethod<Camera>("SetNear", &Camera::SetNear);
  s.BindMethod<Camera>("SetFar", &Camera::SetFar);
  s.BindMethod<Camera>("SetAspectRatio", &Camera::SetAspectRatio);
  s.BindMethod<Camera>("GetNear", &Camera::GetNear);
  s.BindMethod<Camera>("GetFar", &Camera::GetFar);
  s.BindMethod<Camera>("GetViewProj", &Camera::GetViewProj);
  // The unary + turns each captureless lambda into a plain function pointer taking const Camera&.
  // The explicit -> Matrix return type makes the script receive a Matrix value built from whatever
  // the getter returns. GetViewProj and the two ViewProjRotationOnly getters are bound straight
  // from their members, without such a wrapper.
  s.BindMethod<Camera>("GetView", +[](const Camera& c) -> Matrix { return c.GetView(); });
  s.BindMethod<Camera>("GetProj", +[](const Camera& c) -> Matrix { return c.GetProj(); });
  s.BindMethod<Camera>("GetViewRotationOnly", +[](const Camera& c) -> Matrix { return c.GetViewRotationOnly(); });
  s.BindMethod<Camera>("GetLastViewRotationOnly",
                       +[](const Camera& c) -> Matrix { return c.GetLastViewRotationOnly(); });
  s.BindMethod<Camera>("GetViewProjRotationOnly", &Camera::GetViewProjRotationOnly);
  s.BindMethod<Camera>("GetLastViewProjRotationOnly", &Camera::GetLastViewProjRotationOnly);
}

// Binds the C++ type Graphics under the script class name GraphicsManager, while its one instance
// is published as Graphics, so scripts call Graphics:SetShader(...) on a GraphicsManager. The
// graphics argument is used only for that global.
void BindManager(Scripting& s, Graphics& graphics) {
  s.BindClass<Graphics>("GraphicsManager");
  s.BindMethod<Graphics>("GetAspectRatio", &Graphics::GetAspectRatio);
  s.BindMethod<Graphics>("GetWidth", &Graphics::GetWidth);
  s.BindMethod<Graphics>("GetHeight", &Graphics::GetHeight);
  s.BindMethod<Graphics>("GetDesktopWidth", &Graphics::GetDesktopWidth);
  s.BindMethod<Graphics>("GetDesktopHeight", &Graphics::GetDesktopHeight);
  s.BindMethod<Graphics>("IsFullscreen", &Graphics::IsFullscreen);
  s.BindMethod<Graphics>("SetShader", &Graphics::SetShader);
  s.BindMethod<Graphics>("SetConstant", &Graphics::SetConstant);
  s.BindMethod<Graphics>("GetConstant", &Graphics::GetConstant);
  s.BindMethod<Graphics>("SetTechnique", &Graphics::SetTechnique);
  s.BindMethod<Graphics>("SetMesh", &Graphics::SetMesh);
  s.BindMethod<Graphics>("SetMeshWithMaterials", &Graphics::SetMeshWithMaterials);
  s.BindMethod<Graphics>("SetReplacementTexture", &Graphics::SetReplacementTexture);
  s.BindMethod<Graphics>("UnsetReplacementTexture", &Graphics::UnsetReplacementTexture);
  s.BindMethod<Graphics>("SetAnimation", &Graphics::SetAnimation);
  s.BindMethod<Graphics>("SetBoneMatrixArray", &Graphics::SetBoneMatrixArray);
  s.BindMethod<Graphics>("Draw", &Graphics::Draw);
  s.BindMethod<Graphics>("DrawSubset", &Graphics::DrawSubset);
  s.BindMethod<Graphics>("SetCamera", &Graphics::SetCamera);
  s.BindMethod<Graphics>("GetCamera", &Graphics::GetCamera);
  s.BindMethod<Graphics>("GetCameraLook", &Graphics::GetCameraLook);
  s.BindMethod<Graphics>("GetCameraPosition", &Graphics::GetCameraPosition);
  s.BindMethod<Graphics>("EnableDebugCamera", &Graphics::EnableDebugCamera);
  s.BindMethod<Graphics>("SetDisplayMode", &Graphics::SetDisplayMode);
  s.BindMethod<Graphics>("Clear", &Graphics::Clear);
  s.BindMethod<Graphics>("SetDisplayShader", &Graphics::SetDisplayShader);
  s.BindMethod<Graphics>("DrawScene", &Graphics::DrawScene);
  s.BindMethod<Graphics>("BeginEvent", &Graphics::BeginEvent);
  s.BindMethod<Graphics>("EndEvent", &Graphics::EndEvent);
  s.BindMethod<Graphics>("SetMatrixConstant", &Graphics::SetMatrixConstant);
  s.BindMethod<Graphics>("SetVector2Constant", &Graphics::SetVector2Constant);
  s.BindMethod<Graphics>("SetVector3Constant", &Graphics::SetVector3Constant);
  s.BindMethod<Graphics>("SetVector4Constant", &Graphics::SetVector4Constant);
  s.BindMethod<Graphics>("SetFloatConstant", &Graphics::SetFloatConstant);
  s.BindMethod<Graphics>("SetBoolConstant", &Graphics::SetBoolConstant);
  s.BindMethod<Graphics>("SetIntegerConstant", &Graphics::SetIntegerConstant);
  s.BindMethod<Graphics>("SetTextureConstant", &Graphics::SetTextureConstant);
  s.BindMethod<Graphics>("SetRenderTarget", &Graphics::SetRenderTarget);
  s.BindMethod<Graphics>("UnsetRenderTarget", &Graphics::UnsetRenderTarget);
  s.BindMethod<Graphics>("SetDepthTarget", &Graphics::SetDepthTarget);
  s.BindMethod<Graphics>("UnsetDepthTarget", &Graphics::UnsetDepthTarget);
  s.BindMethod<Graphics>("AddFixedRenderTarget", &Graphics::AddFixedRenderTarget);
  s.BindMethod<Graphics>("AddScreenRenderTarget", &Graphics::AddScreenRenderTarget);
  s.BindMethod<Graphics>("AddFixedDepthTarget", &Graphics::AddFixedDepthTarget);
  s.BindMethod<Graphics>("AddScreenDepthTarget", &Graphics::AddScreenDepthTarget);
  // The debug-draw methods queue shapes rather than drawing at once; the callback docs state that
  // queued shapes are drawn after GraphicsUpdate returns.
  s.BindMethod<Graphics>("DebugDrawBox", &Graphics::DebugDrawBox);
  s.BindMethod<Graphics>("DebugDrawSphere", &Graphics::DebugDrawSphere);
  s.BindMethod<Graphics>("DebugDrawRotatedSphere", &Graphics::DebugDrawRotatedSphere);
  s.BindMethod<Graphics>("DebugDrawCone", &Graphics::DebugDrawCone);
  s.BindMethod<Graphics>("DebugDrawPoint", &Graphics::DebugDrawPoint);
  s.BindMethod<Graphics>("DebugDrawLine", &Graphics::DebugDrawLine);
  s.BindMethod<Graphics>("DebugDrawVector", &Graphics::DebugDrawVector);
  s.BindMethod<Graphics>("DebugDrawTriangle", &Graphics::DebugDrawTriangle);
  s.BindMethod<Graphics>("DebugDrawScreenText", &Graphics::DebugDrawScreenText);
  s.BindMethod<Graphics>("DebugDrawWorldText", &Graphics::DebugDrawWorldText);
  s.BindMethod<Graphics>("DebugDrawText", &Graphics::DebugDrawText);
  s.BindMethod<Graphics>("SaveScreenshot", &Graphics::SaveScreenshot);
  // Passes the address of the caller's manager under the global name Graphics, so the object given
  // to BindGraphicsScriptInterface must outlive any script that can still reach the global.
  s.AddGlobalReference<Graphics>("Graphics", &graphics);
}

}  // namespace

// Registers the docs before any binding is made. It binds the math types, Camera and Constant
// before BindManager, so they are already bound when the manager methods that take or return them
// (SetCamera, GetConstant, SetMatrixConstant) are.
void BindGraphicsScriptInterface(Scripting& scripting, Graphics& graphics) {
  RegisterGraphicsScriptDocs();
  RegisterDisplayScriptDocs();
  BindMathScriptInterface(scripting);
  BindCamera(scripting);
  BindConstantScriptClass(scripting);
  BindAnimationNodeClasses(scripting);
  BindDisplayComponentClasses(scripting);
  BindManager(scripting, graphics);
  BindParticleScriptInterface(scripting);
}

}  // namespace Nimbic
