/*
 * Turns debug requests into queue entries, then draws and ages those queues at each flush. Shapes
 * are stored as one world matrix built as scale, then rotation, then translation. Simplices, hulls
 * and meshes check the queues' room before building anything and go to the mesh queue. Text is
 * projected to pixels at draw time. The two effects are loaded once and afterwards only reset,
 * while the queues rebuild their device resources on every create.
 */
#include "graphics/debug/DebugDrawing.h"

#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "gfx/Font.h"
#include "graphics/GraphicsManager.h"
#include "graphics/models/ConvexHull.h"

namespace Nimbic {
namespace {

// A point's radius per unit of size.
constexpr float kPointRadiusPerSize = 0.01f * 2.0f;
// The size of the points marking the corners of simplices and hulls.
constexpr float kCornerPointSize = 0.5f;
// A vector's tip: a cone this fraction of the vector long, its radius this fraction of its height.
constexpr float kTipLength = 0.15f;
// For a vector of length 2, the tip cone is 0.3 high with a radius of 0.105.
constexpr float kTipRadius = 0.35f;

Matrix Scaling(float s) { return MatrixScaling(s, s, s); }
Matrix Translation(const Vector3& p) { return MatrixTranslation(p.x, p.y, p.z); }

// A rotation that turns the y axis to the unit direction.
Matrix RotationFromY(const Vector3& direction) {
  // The helper axis is one not near the direction, so the cross product cannot vanish. The rows
  // right, direction and forward map y onto the direction in the row-vector convention.
  const Vector3 helper = std::fabs(direction.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
  const Vector3 right = Vec3Normalized(Vec3Cross(direction, helper));
  const Vector3 forward = Vec3Cross(right, direction);
  return Matrix(right.x, right.y, right.z, 0, direction.x, direction.y, direction.z, 0, forward.x, forward.y,
                forward.z, 0, 0, 0, 0, 1);
}

}  // namespace

// Without an engine the frame time is 0, so flushes age nothing.
float DebugDrawing::FrameTime() { return gEngine ? gEngine->GetFrameTime() : 0.0f; }

void DebugDrawing::AddBox(int code, uint32_t colour, const Matrix& rotation, const Vector3& centre,
                          const Vector3& dimensions) {
  // In row-vector order the unit box is scaled first, then rotated, then moved to the centre.
  mShapes.Add(code, colour, DebugShape::Box,
              MatrixScaling(dimensions.x, dimensions.y, dimensions.z) * rotation * Translation(centre));
}

void DebugDrawing::AddSphere(int code, uint32_t colour, const Vector3& centre, float radius) {
  mShapes.Add(code, colour, DebugShape::Sphere, Scaling(radius) * Translation(centre));
}

void DebugDrawing::AddRotatedSphere(int code, uint32_t colour, const Matrix& rotation, const Vector3& centre,
                                    float radius) {
  mShapes.Add(code, colour, DebugShape::Sphere, Scaling(radius) * rotation * Translation(centre));
}

void DebugDrawing::AddCone(int code, uint32_t colour, const Matrix& rotation, const Vector3& position, float radius,
                           float height) {
  mShapes.Add(code, colour, DebugShape::Cone, MatrixScaling(radius, height, radius) * rotation * Translation(position));
}

void DebugDrawing::AddPoint(int code, uint32_t colour, const Vector3& position, float size) {
  // A size of 0.5 gives a sphere of radius 0.01.
  mShapes.Add(code, colour, DebugShape::Sphere, Scaling(size * kPointRadiusPerSize) * Translation(position), true);
}

void DebugDrawing::AddLine(int code, uint32_t colour, const Vector3& start, const Vector3& end) {
  mLines.Add(code, colour, start, end);
}

void DebugDrawing::AddVector(int code, uint32_t colour, const Vector3& origin, const Vector3& vector) {
  const Vector3 tip = origin + vector;
  mLines.Add(code, colour, origin, tip);
  const float length = Vec3Length(vector);
  // A zero, NaN or infinite length keeps the line but draws no tip; the negated test also catches
  // NaN.
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  const Vector3 direction = vector * (1.0f / length);
  const float height = length * kTipLength;
  // The cone's base sits one tip height back from the tip, so its apex lands on the tip.
  AddCone(code, colour, RotationFromY(direction), tip - direction * height, height * kTipRadius, height);
}

void DebugDrawing::AddTriangle(int code, uint32_t colour, const Vector3& a, const Vector3& b, const Vector3& c) {
  AddMesh(code, colour, {a, b, c});
}

void DebugDrawing::AddSimplex(int code, uint32_t colour, const std::vector<Vector3>& points) {
  const std::size_t n = points.size();
  // Every two points make a line and every three a triangle: ask before building what may not
  // fit (the line limit also keeps the count of triangles small).
  if (n < 2) {
    for (const Vector3& point : points) AddPoint(code, colour, point, kCornerPointSize);
    return;
  }
  // Needs n(n-1)/2 lines, which is 6 for four points. With no room, nothing of the simplex is
  // drawn.
  if (!mLines.HasRoomFor(n * (n - 1) / 2)) return;
  // This is n(n-1)(n-2)/6, split so that each division is exact. Four points give 6*2/3 = 4
  // triangles; two points give 0, which skips the mesh room check.
  const std::size_t triangles = n * (n - 1) / 2 * (n - 2) / 3;
  if (triangles > 0 && !mMeshes.HasRoomFor(n, triangles * 3)) return;
  Vector3 centre;
  // The centroid, used to orient each face.
  for (const Vector3& point : points) centre += point * (1.0f / static_cast<float>(n));
  std::vector<uint32_t> indices;
  indices.reserve(triangles * 3);
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = i + 1; j < n; ++j) {
      mLines.Add(code, colour, points[i], points[j]);
      for (uint32_t k = j + 1; k < n; ++k) {
        // Faces look away from the middle of the simplex, the way front faces are wound.
        const Vector3 normal = Vec3Cross(points[j] - points[i], points[k] - points[i]);
        // When the normal faces the centre, swapping j and k reverses the winding.
        const bool inward = Vec3Dot(normal, points[i] - centre) < 0.0f;
        indices.insert(indices.end(), {i, inward ? k : j, inward ? j : k});
      }
    }
  }
  for (const Vector3& point : points) AddPoint(code, colour, point, kCornerPointSize);
  // Two points give lines and points but no triangles.
  if (!indices.empty()) AddIndexedMesh(code, colour, points, indices);
}

void DebugDrawing::AddHull(int code, uint32_t colour, const std::vector<Vector3>& points) {
  const std::vector<uint32_t> hull = BuildConvexHull(points);
  if (hull.empty()) return;
  AddIndexedMesh(code, colour, points, hull);
  // A corner shared by several hull triangles appears once in the set, so it gets only one point.
  for (uint32_t corner : std::set<uint32_t>(hull.begin(), hull.end())) {
    AddPoint(code, colour, points[corner], kCornerPointSize);
  }
}

void DebugDrawing::AddMesh(int code, uint32_t colour, const std::vector<Vector3>& vertices) {
  // Unindexed meshes check only vertex room.
  if (!mMeshes.HasRoomFor(vertices.size(), 0)) return;
  mMeshes.Add(code, colour, PackDebugMesh(vertices));
}

void DebugDrawing::AddIndexedMesh(int code, uint32_t colour, const std::vector<Vector3>& vertices,
                                  const std::vector<uint32_t>& indices, const Matrix& world) {
  // Only whole triangles count: 7 indices ask room for 6.
  if (!mMeshes.HasRoomFor(0, indices.size() / 3 * 3)) return;
  PackedDebugMesh packed;
  // A failed pack drops the whole mesh rather than part of it.
  if (!PackDebugMesh(vertices, indices, packed)) {
    Log(LogOnce, "Graphics error: A debug mesh names a vertex past its %zu vertices; it is not drawn.\n",
        vertices.size());
    return;
  }
  mMeshes.Add(code, colour, std::move(packed), world);
}

void DebugDrawing::AddText(int code, uint32_t colour, const Vector3& position, bool screen, const char* face, int size,
                           float scale, const char* text) {
  mTexts.Add(code, colour, position, screen, face, size, scale, text);
}

void DebugDrawing::CreateDeviceResources(gfx::Device& device) {
  if (!mEffectsLoaded) {
    mEffectsLoaded = true;
    mLineEffect.Load(device, DebugLineQueue::kEffectPath);
    mShapeEffect.Load(device);
  } else {
    mLineEffect.OnResetDevice();
    mShapeEffect.OnResetDevice();
  }
  mLines.CreateDeviceResources(device);
  mMeshes.CreateDeviceResources(device);
  mShapes.CreateDeviceResources(device);
}

void DebugDrawing::ReleaseDeviceResources() {
  // Effects are released before the queues; both come back through CreateDeviceResources.
  mShapeEffect.OnLostDevice();
  mLineEffect.OnLostDevice();
  mLines.ReleaseDeviceResources();
  mMeshes.ReleaseDeviceResources();
  mShapes.ReleaseDeviceResources();
}

void DebugDrawing::FlushLines(bool draw) {
  gfx::Device* device = mGraphics.GetDevice();
  // With no device nothing draws, but Age still runs, so entries expire on time.
  if (draw && device) mLines.Draw(*device, mLineEffect, mGraphics.GetCamera());
  mLines.Age(FrameTime());
}

void DebugDrawing::FlushWorldMeshes(bool draw) {
  gfx::Device* device = mGraphics.GetDevice();
  if (draw && device) mMeshes.Draw(*device, mShapeEffect, mGraphics.GetCamera());
  mMeshes.Age(FrameTime());
}

void DebugDrawing::FlushShapes(bool draw) {
  gfx::Device* device = mGraphics.GetDevice();
  if (draw && device) mShapes.Draw(*device, mShapeEffect, mGraphics.GetCamera());
  mShapes.Age(FrameTime());
}

void DebugDrawing::FlushText(bool draw) {
  if (draw && mGraphics.GetDevice()) DrawTexts();
  mTexts.Age(FrameTime());
}

void DebugDrawing::DrawTexts() {
  // One view-projection matrix serves every world-space entry this frame.
  const Matrix viewProjection = mGraphics.GetCamera().GetViewProj();
  for (const DebugTextQueue::Entry& entry : mTexts.GetEntries()) {
    int x = 0;
    int y = 0;
    if (entry.screen) {
      // An entry that cannot be placed, on screen or in the world, is skipped this frame but stays
      // queued until it ages out.
      if (!ScreenTextPixel(entry.position, x, y)) continue;
    } else if (!ProjectWorldText(entry.position, viewProjection, mGraphics.GetWidth(), mGraphics.GetHeight(), x, y)) {
      continue;
    }
    gfx::Font* font = mGraphics.GetFont(entry.face, entry.size);
    // A face and size that the graphics manager has no font for is skipped.
    if (!font) continue;
    // A zero-size rectangle with no clipping draws the text from (x, y), and the colour fades with
    // the entry's lifetime.
    font->DrawText(entry.text, gfx::TextRect{x, y, x, y}, gfx::TextNoClip,
                   FadeTextColour(entry.colour, entry.lifetime.Fade()));
  }
}

}  // namespace Nimbic
