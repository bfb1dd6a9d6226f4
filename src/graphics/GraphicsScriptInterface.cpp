#include "graphics/GraphicsScriptInterface.h"

#include "graphics/GraphicsManager.h"
#include "graphics/GraphicsScriptDocs.h"
#include "graphics/UnsafeValue.h"
#include "graphics/Vec3Functions.h"
#include "graphics/animation/AnimationNodeScriptClasses.h"
#include "graphics/display/DisplayComponentScriptClasses.h"
#include "graphics/effects/ConstantScriptClass.h"
#include "graphics/particles/ParticleScriptInterface.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

template <class T>
void BindUnsafe(Scripting& s, const char* name) {
  s.BindClass<UnsafeValue<T>>(name);
  s.BindConstructor<UnsafeValue<T>>("");
  s.AllowConversion<T, UnsafeValue<T>>();
  s.AllowConversion<UnsafeValue<T>, T>();
}

void BindMathTypes(Scripting& s) {
  s.BindClass<Vector2>("Vector2");
  s.BindConstructor<Vector2>("");
  s.BindConstructor<Vector2, float, float>("float x, float y");
  s.BindConstructor<Vector2, const Vector2&>("D3DXVECTOR2& rhs");
  s.BindMember<Vector2>("x", &Vector2::x);
  s.BindMember<Vector2>("y", &Vector2::y);

  s.BindClass<Vector3>("Vector3");
  s.BindConstructor<Vector3>("");
  s.BindConstructor<Vector3, float, float, float>("float x, float y, float z");
  s.BindConstructor<Vector3, const Vector3&>("D3DXVECTOR3& rhs");
  s.BindMember<Vector3>("x", &Vector3::x);
  s.BindMember<Vector3>("y", &Vector3::y);
  s.BindMember<Vector3>("z", &Vector3::z);

  s.BindClass<Vector4>("Vector4");
  s.BindConstructor<Vector4>("");
  s.BindMember<Vector4>("x", &Vector4::x);
  s.BindMember<Vector4>("y", &Vector4::y);
  s.BindMember<Vector4>("z", &Vector4::z);
  s.BindMember<Vector4>("w", &Vector4::w);

  s.BindClass<Matrix>("Matrix");
  s.BindConstructor<Matrix>("");
  s.BindConstructor<Matrix, const Matrix&>("D3DXMATRIX& rhs");

  BindUnsafe<Vector2>(s, "UnsafeVector2");
  BindUnsafe<Vector3>(s, "UnsafeVector3");
  BindUnsafe<Vector4>(s, "UnsafeVector4");
  BindUnsafe<Matrix>(s, "UnsafeMatrix");

  s.BindFunction("Vec3Add", &Vec3Add);
  s.BindFunction("Vec3Subtract", &Vec3Subtract);
  s.BindFunction("Vec3Scale", &Vec3Scale);
  s.BindFunction("Vec3Dot", &Vec3Dot);
  s.BindFunction("Vec3Length", &Vec3Length);
  s.BindFunction("Vec3SqLen", &Vec3SqLen);
  s.BindFunction("Vec3Distance", &Vec3Distance);
  s.BindFunction("Vec3SqDistance", &Vec3SqDistance);
  s.BindFunction("Vec3HorizontalDistance", &Vec3HorizontalDistance);
  s.BindFunction("Vec3HorizontalSqDistance", &Vec3HorizontalSqDistance);
  s.BindFunction("Vec3ToString", &Vec3ToString);
  s.BindFunction("Vec3CreateRandom", &Vec3CreateRandom);
  s.BindFunction("Vec3IsGood", &Vec3IsGood);
  s.BindFunction("Vec3MakeValid", &Vec3MakeValid);
  s.BindFunction("Vec3Normalize", static_cast<void (*)(Vector3&)>(&Vec3Normalize));
  s.BindFunction("Vec3Normalize", static_cast<void (*)(Vector3&, const Vector3&)>(&Vec3Normalize));
  s.BindFunction("Vec3GetX", &Vec3GetX);
  s.BindFunction("Vec3GetY", &Vec3GetY);
  s.BindFunction("Vec3GetZ", &Vec3GetZ);
  s.BindFunction("Vec3SetX", &Vec3SetX);
  s.BindFunction("Vec3SetY", &Vec3SetY);
  s.BindFunction("Vec3SetZ", &Vec3SetZ);
}

// Matrices are handed to scripts as copies, so none points into a camera that goes away.
void BindCamera(Scripting& s) {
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
  s.BindMethod<Camera>("GetView", +[](const Camera& c) -> Matrix { return c.GetView(); });
  s.BindMethod<Camera>("GetProj", +[](const Camera& c) -> Matrix { return c.GetProj(); });
  s.BindMethod<Camera>("GetViewRotationOnly", +[](const Camera& c) -> Matrix { return c.GetViewRotationOnly(); });
  s.BindMethod<Camera>("GetLastViewRotationOnly",
                       +[](const Camera& c) -> Matrix { return c.GetLastViewRotationOnly(); });
  s.BindMethod<Camera>("GetViewProjRotationOnly", &Camera::GetViewProjRotationOnly);
  s.BindMethod<Camera>("GetLastViewProjRotationOnly", &Camera::GetLastViewProjRotationOnly);
}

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
  s.AddGlobalReference<Graphics>("Graphics", &graphics);
}

}  // namespace

void BindGraphicsScriptInterface(Scripting& scripting, Graphics& graphics) {
  RegisterGraphicsScriptDocs();
  RegisterDisplayScriptDocs();
  BindMathTypes(scripting);
  BindCamera(scripting);
  BindConstantScriptClass(scripting);
  BindAnimationNodeClasses(scripting);
  BindDisplayComponentClasses(scripting);
  BindManager(scripting, graphics);
  BindParticleScriptInterface(scripting);
}

}  // namespace Nimbic
