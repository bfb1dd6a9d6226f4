/*
 * Builds a camera's view and projection from its position, up vector and lens values. Each Build
 * method sets the projection, forms a view rotation and passes it with the eye to FinishBuild,
 * which multiplies translation and rotation into the view. Setters only store values for the next
 * Build.
 */
#include "graphics/display/Camera.h"

namespace Nimbic {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kParallelLimit = 1e-5f;

}  // namespace

Camera::Camera() { Initialize(); }

void Camera::Initialize() {
  // The projection is rebuilt below so that it matches the restored lens values.
  mView = mViewRotation = mViewRotationOnly = mLastViewRotationOnly = mTranslation = mLastView = Matrix();
  mPosition = mWorldPosition = Vector3();
  mUpVector = {0.0f, 1.0f, 0.0f};
  mNear = 0.1f;
  mFar = 1000.0f;
  mFieldOfView = 1.3089969f;
  mAspectRatio = 1.3333334f;
  BuildPerspective();
}

void Camera::BuildPerspective() { mProjection = MatrixPerspectiveFovLH(mFieldOfView, mAspectRatio, mNear, mFar); }

// Translation comes first: with row vectors a point is moved so the eye sits at the origin, then
// turned into view space.
void Camera::FinishBuild(const Matrix& rotation, const Vector3& worldPosition) {
  mViewRotation = rotation;
  mViewRotationOnly = rotation;
  mWorldPosition = worldPosition;
  mTranslation = MatrixTranslation(-worldPosition.x, -worldPosition.y, -worldPosition.z);
  mView = mTranslation * mViewRotation;
}

void Camera::BuildSpherical(float distance, float yaw, float pitch, float third) {
  BuildPerspective();
  const Matrix rotation = MatrixRotationY(-yaw * kDegreesToRadians) * MatrixRotationX(-pitch * kDegreesToRadians) *
                          MatrixRotationX(-third * kDegreesToRadians);
  // With all angles zero the eye lands at the position minus (0, 0, distance).
  const Vector3 offset = Vec3TransformNormal({0.0f, 0.0f, -distance}, MatrixTranspose(rotation));
  FinishBuild(rotation, mPosition + offset);
}

void Camera::BuildAngles(float x, float y, float z) {
  BuildPerspective();
  const Matrix rotation = MatrixRotationX(-x * kDegreesToRadians) * MatrixRotationY(-y * kDegreesToRadians) *
                          MatrixRotationZ(-z * kDegreesToRadians);
  FinishBuild(rotation, mPosition);
}

bool Camera::BuildDirectionalRotation(const Vector3& direction, Matrix& rotation) const {
  const Vector3 across = Vec3Cross(mUpVector, direction);
  // A direction parallel to up, or a zero direction, fails here and leaves rotation untouched. The
  // test uses the raw lengths, so a very short direction fails too.
  if (Vec3Dot(across, across) < kParallelLimit) return false;
  const Vector3 forward = Vec3Normalized(direction);
  const Vector3 right = Vec3Normalized(Vec3Cross(mUpVector, forward));
  const Vector3 up = Vec3Cross(forward, right);
  // The camera axes fill the columns, so a vector's view coordinates are its dot products with
  // right, up and forward.
  rotation = Matrix(right.x, up.x, forward.x, 0, right.y, up.y, forward.y, 0, right.z, up.z, forward.z, 0, 0, 0, 0, 1);
  return true;
}

void Camera::BuildDirectional(const Vector3& direction) {
  Matrix rotation;
  // Returning first keeps the projection unchanged as well.
  if (!BuildDirectionalRotation(direction, rotation)) return;
  BuildPerspective();
  FinishBuild(rotation, mPosition);
}

void Camera::BuildDirectionalOrtho(const Vector3& direction, float width, float height) {
  Matrix rotation;
  if (!BuildDirectionalRotation(direction, rotation)) return;
  mProjection = MatrixOrthoLH(width, height, mNear, mFar);
  FinishBuild(rotation, mPosition);
}

// The view's upper 3x3 is the rotation, so its columns are the camera axes in world space.
Vector3 Camera::GetWorldRight() const { return {mView.m[0][0], mView.m[1][0], mView.m[2][0]}; }
Vector3 Camera::GetWorldUp() const { return {mView.m[0][1], mView.m[1][1], mView.m[2][1]}; }
Vector3 Camera::GetWorldForward() const { return {mView.m[0][2], mView.m[1][2], mView.m[2][2]}; }

Vector3 Camera::GetWorldDirection(const Vector3& direction) const {
  // The view rotation is orthonormal: its transpose takes view space back to world space.
  return Vec3TransformNormal(direction, MatrixTranspose(mViewRotation));
}

// For example, 90 degrees becomes about 1.5708 radians.
void Camera::SetFOV(float degrees) { mFieldOfView = degrees * kDegreesToRadians; }

void Camera::RememberLastView() {
  mLastView = mView;
  mLastViewRotationOnly = mViewRotationOnly;
}

void Camera::CopyKeepingLastView(const Camera& other) {
  const Matrix lastView = mLastView;
  const Matrix lastRotation = mLastViewRotationOnly;
  *this = other;
  mLastView = lastView;
  mLastViewRotationOnly = lastRotation;
}

}  // namespace Nimbic
