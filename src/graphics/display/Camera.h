#pragma once
// The view and projection of one viewpoint, as a plain value. Scripts build one and hand it to
// the graphics manager, which keeps a copy as the current camera.
#include "math/MathTypes.h"

namespace Nimbic {

class Camera {
 public:
  Camera();

  // Every field back to its default, with the default perspective.
  void Initialize();
  // Orbits the position at distance; angles in degrees (the third turns about x as well).
  void BuildSpherical(float distance, float yaw, float pitch, float third);
  // Euler angles in degrees; the eye is the position.
  void BuildAngles(float x, float y, float z);
  // Looks along direction; a direction parallel to the up vector leaves the camera unchanged.
  void BuildDirectional(const Vector3& direction);
  void BuildDirectionalOrtho(const Vector3& direction, float width, float height);

  Vector3 GetWorldRight() const;
  Vector3 GetWorldUp() const;
  Vector3 GetWorldForward() const;
  // A view-space direction expressed in world space.
  Vector3 GetWorldDirection(const Vector3& direction) const;
  Vector3 GetPosition() const { return mPosition; }
  Vector3 GetWorldPosition() const { return mWorldPosition; }
  void SetPosition(const Vector3& position) { mPosition = position; }
  void AddToPosition(const Vector3& offset) { mPosition += offset; }
  void SetUpVector(const Vector3& up) { mUpVector = up; }
  // Near, far, field of view and aspect take effect at the next Build.
  void SetFOV(float degrees);
  void SetNear(float zNear) { mNear = zNear; }
  void SetFar(float zFar) { mFar = zFar; }
  void SetAspectRatio(float aspect) { mAspectRatio = aspect; }
  float GetNear() const { return mNear; }
  float GetFar() const { return mFar; }
  float GetFOV() const { return mFieldOfView; }
  float GetAspectRatio() const { return mAspectRatio; }

  Matrix GetViewProj() const { return mView * mProjection; }
  const Matrix& GetView() const { return mView; }
  const Matrix& GetProj() const { return mProjection; }
  const Matrix& GetViewRotationOnly() const { return mViewRotationOnly; }
  const Matrix& GetLastViewRotationOnly() const { return mLastViewRotationOnly; }
  const Matrix& GetLastView() const { return mLastView; }
  Matrix GetViewProjRotationOnly() const { return mViewRotationOnly * mProjection; }
  Matrix GetLastViewProjRotationOnly() const { return mLastViewRotationOnly * mProjection; }

  // The manager keeps the previous frame's matrices here.
  void RememberLastView();
  // Takes everything from other except the last-view matrices.
  void CopyKeepingLastView(const Camera& other);

 private:
  void BuildPerspective();
  void FinishBuild(const Matrix& rotation, const Vector3& worldPosition);
  bool BuildDirectionalRotation(const Vector3& direction, Matrix& rotation) const;

  Matrix mView;
  Matrix mViewRotation;
  Matrix mViewRotationOnly;
  Matrix mLastViewRotationOnly;
  Matrix mProjection;
  Matrix mTranslation;
  Matrix mLastView;
  Vector3 mPosition;
  Vector3 mWorldPosition;
  Vector3 mUpVector;
  float mNear;
  float mFar;
  float mFieldOfView;
  float mAspectRatio;
};

}  // namespace Nimbic
