/*
 * Tests the Camera class. Initialize returns a configured camera to its defaults. Each Build
 * method (spherical orbit, Euler angles, direction) must place the eye and forward vector as
 * expected and keep the view consistent with its rotation-only part. Projection setters take
 * effect only at the next build. View-space directions map into world space, and the remembered
 * last view survives copying another camera.
 */
#include "graphics/display/Camera.h"

#include <gtest/gtest.h>

namespace Nimbic {
namespace {

constexpr float kTolerance = 1e-5f;

// Compares each component within kTolerance and tags any failure with the case text, because the
// builds produce float results that are not exact.
void ExpectVectorNear(const Vector3& expected, const Vector3& actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, kTolerance) << what;
  EXPECT_NEAR(expected.y, actual.y, kTolerance) << what;
  EXPECT_NEAR(expected.z, actual.z, kTolerance) << what;
}

TEST(CameraTest, DefaultsAndInitialize) {
  Camera camera;
  EXPECT_FLOAT_EQ(camera.GetNear(), 0.1f);
  EXPECT_FLOAT_EQ(camera.GetFar(), 1000.0f);
  EXPECT_FLOAT_EQ(camera.GetFOV(), 1.3089969f);
  EXPECT_EQ(camera.GetView(), Matrix());
  // A projection exists before any build. It is made from the default field of view and the near
  // and far planes checked above.
  EXPECT_EQ(camera.GetProj(), MatrixPerspectiveFovLH(1.3089969f, 1.3333334f, 0.1f, 1000.0f));
  camera.SetPosition({1, 2, 3});
  camera.SetNear(5);
  camera.BuildAngles(10, 20, 30);
  // Initialize discards everything set above: the position, the near plane and the view all return
  // to their defaults.
  camera.Initialize();
  EXPECT_EQ(camera.GetPosition(), Vector3());
  EXPECT_FLOAT_EQ(camera.GetNear(), 0.1f);
  EXPECT_EQ(camera.GetView(), Matrix());
}

// One build recipe with the eye and unit forward vector it must produce. The build lambdas capture
// nothing, so they convert to the plain function pointer.
struct BuildCase {
  const char* what;
  void (*build)(Camera&);
  Vector3 eye;
  Vector3 forward;
};

TEST(CameraTest, BuildsPlaceTheEyeAndLookDirection) {
  const BuildCase cases[] = {
      {"spherical(10, 0, 0, 0) orbits to -z", [](Camera& c) { c.BuildSpherical(10, 0, 0, 0); }, {0, 0, -10}, {0, 0, 1}},
      {"spherical(10, 90, 0, 0) orbits to -x", [](Camera& c) { c.BuildSpherical(10, 90, 0, 0); }, {-10, 0, 0},
       {1, 0, 0}},
      {"spherical(10, 0, 90, 0) looks down from above",
       [](Camera& c) { c.BuildSpherical(10, 0, 90, 0); }, {0, 10, 0}, {0, -1, 0}},
      {"spherical orbits the position", [](Camera& c) {
         c.SetPosition({1, 2, 3});
         // The eye sits radius units behind the orbited position along forward: (1,2,3) minus 4
         // times (0,0,1) gives (1,2,-1).
         c.BuildSpherical(4, 0, 0, 0);
       }, {1, 2, -1}, {0, 0, 1}},
      {"angles(0, 90, 0) turns right to +x", [](Camera& c) { c.BuildAngles(0, 90, 0); }, {0, 0, 0}, {1, 0, 0}},
      {"angles(90, 0, 0) looks down", [](Camera& c) { c.BuildAngles(90, 0, 0); }, {0, 0, 0}, {0, -1, 0}},
      {"directional along +x", [](Camera& c) { c.BuildDirectional({2, 0, 0}); }, {0, 0, 0}, {1, 0, 0}},
      {"directional from a position", [](Camera& c) {
         c.SetPosition({0, 5, 0});
         // Forward is the normalised direction. (0,-1,1) has length sqrt 2, so y and z come out
         // near 0.7071.
         c.BuildDirectional({0, -1, 1});
       }, {0, 5, 0}, {0, -0.70710677f, 0.70710677f}},
  };
  for (const BuildCase& c : cases) {
    Camera camera;
    c.build(camera);
    ExpectVectorNear(c.eye, camera.GetWorldPosition(), c.what);
    ExpectVectorNear(c.forward, camera.GetWorldForward(), c.what);
    // The eye maps to the view-space origin.
    ExpectVectorNear({0, 0, 0}, Vec3TransformCoord(camera.GetWorldPosition(), camera.GetView()), c.what);
    // The view is the translation to the eye followed by the rotation the build kept.
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(camera.GetView().m[row][column], camera.GetViewRotationOnly().m[row][column]) << c.what;
      }
    }
  }
}

TEST(CameraTest, SphericalLooksAtThePosition) {
  Camera camera;
  camera.SetPosition({3, 0, 0});
  camera.BuildSpherical(10, 30, 20, 0);
  // Even at yaw 30 and pitch 20 the orbit centre lands on the view axis, radius units ahead.
  const Vector3 centre = Vec3TransformCoord({3, 0, 0}, camera.GetView());
  ExpectVectorNear({0, 0, 10}, centre, "the orbit centre is straight ahead");
}

TEST(CameraTest, DirectionalAlongTheUpVectorChangesNothing) {
  Camera camera;
  camera.SetPosition({1, 1, 1});
  camera.BuildSpherical(5, 10, 20, 0);
  const Matrix view = camera.GetView();
  const Matrix projection = camera.GetProj();
  camera.SetFOV(30);
  // A direction parallel to the up axis, of either sign, leaves both view and projection as they
  // were. This holds even though the field of view changed, so the build stops before rebuilding
  // either.
  camera.BuildDirectional({0, 3, 0});
  camera.BuildDirectionalOrtho({0, -1, 0}, 10, 10);
  EXPECT_EQ(camera.GetView(), view);
  EXPECT_EQ(camera.GetProj(), projection);
}

TEST(CameraTest, ProjectionSettingsApplyAtTheNextBuild) {
  Camera camera;
  camera.SetFOV(90);
  camera.SetAspectRatio(2);
  // Setters alone leave the projection unchanged; it keeps its defaults until a Build call.
  EXPECT_EQ(camera.GetProj(), MatrixPerspectiveFovLH(1.3089969f, 1.3333334f, 0.1f, 1000.0f));
  camera.BuildAngles(0, 0, 0);
  EXPECT_NEAR(camera.GetProj().m[1][1], 1.0f, 1e-6f);  // cot(45 degrees)
  // m[0][0] is the cotangent divided by the aspect ratio, so 1 / 2 = 0.5. Together with the line
  // above, this shows SetFOV takes degrees.
  EXPECT_NEAR(camera.GetProj().m[0][0], 0.5f, 1e-6f);
  camera.SetNear(1);
  camera.SetFar(11);
  camera.BuildDirectionalOrtho({0, 0, 1}, 20, 10);
  EXPECT_EQ(camera.GetProj(), MatrixOrthoLH(20, 10, 1, 11));
  EXPECT_EQ(camera.GetViewProj(), camera.GetView() * camera.GetProj());
}

TEST(CameraTest, WorldDirectionTurnsViewDirectionsIntoWorldOnes) {
  Camera camera;
  camera.BuildAngles(0, 90, 0);
  ExpectVectorNear({1, 0, 0}, camera.GetWorldDirection({0, 0, 1}), "forward");
  // After a 90 degree yaw, view-space +x (right) maps to world -z.
  ExpectVectorNear({0, 0, -1}, camera.GetWorldDirection({1, 0, 0}), "right");
  ExpectVectorNear(camera.GetWorldRight(), camera.GetWorldDirection({1, 0, 0}), "right column");
}

TEST(CameraTest, LastViewIsKeptAcrossCopies) {
  Camera current;
  current.BuildAngles(0, 10, 0);
  current.RememberLastView();
  const Matrix last = current.GetLastView();
  Camera other;
  other.BuildAngles(0, 50, 0);
  other.RememberLastView();
  // CopyKeepingLastView takes the other camera's current view but not the last view it remembered.
  current.CopyKeepingLastView(other);
  EXPECT_EQ(current.GetView(), other.GetView());
  EXPECT_EQ(current.GetLastView(), last);
  // BuildAngles at the default position adds no translation, so the rotation-only last view equals
  // the full one.
  EXPECT_EQ(current.GetLastViewRotationOnly(), last);
  EXPECT_EQ(current.GetLastViewProjRotationOnly(), last * current.GetProj());
}

}  // namespace
}  // namespace Nimbic
