#pragma once
// Debug drawing: any manager (through the "Graphics" named functions) or script (through the
// GraphicsManager methods) queues lines, meshes, shapes and text, each with a colour and a
// lifetime code. The manager flushes the queues after the pipeline script every frame, in the
// order lines, meshes, shapes, text; they are drawn only while the debug UI is on, but age
// every frame regardless. Device resources follow the device's loss and reset; the queued
// entries survive it.
#include <cstdint>
#include <vector>

#include "gfx/Device.h"
#include "graphics/debug/DebugEffect.h"
#include "graphics/debug/DebugLineQueue.h"
#include "graphics/debug/DebugMeshQueue.h"
#include "graphics/debug/DebugShapeEffect.h"
#include "graphics/debug/DebugShapeQueue.h"
#include "graphics/debug/DebugTextQueue.h"

namespace Nimbic {

class Graphics;

class DebugDrawing {
 public:
  explicit DebugDrawing(Graphics& graphics) : mGraphics(graphics) {}
  virtual ~DebugDrawing() = default;
  DebugDrawing(const DebugDrawing&) = delete;
  DebugDrawing& operator=(const DebugDrawing&) = delete;

  // Every call takes the lifetime code and a packed ARGB colour first.
  void AddBox(int code, uint32_t colour, const Matrix& rotation, const Vector3& centre, const Vector3& dimensions);
  void AddSphere(int code, uint32_t colour, const Vector3& centre, float radius);
  void AddRotatedSphere(int code, uint32_t colour, const Matrix& rotation, const Vector3& centre, float radius);
  // The cone stands on position and points along the rotated y axis.
  void AddCone(int code, uint32_t colour, const Matrix& rotation, const Vector3& position, float radius,
               float height);
  // A small sphere that keeps its size on screen.
  void AddPoint(int code, uint32_t colour, const Vector3& position, float size);
  void AddLine(int code, uint32_t colour, const Vector3& start, const Vector3& end);
  // A line from origin to origin + vector with a cone at its tip.
  void AddVector(int code, uint32_t colour, const Vector3& origin, const Vector3& vector);
  void AddTriangle(int code, uint32_t colour, const Vector3& a, const Vector3& b, const Vector3& c);
  // A point at each vertex, a line between each pair and a triangle over each three.
  void AddSimplex(int code, uint32_t colour, const std::vector<Vector3>& points);
  // The convex hull of the points with a point at each corner; a set without volume draws nothing.
  void AddHull(int code, uint32_t colour, const std::vector<Vector3>& points);
  void AddMesh(int code, uint32_t colour, const std::vector<Vector3>& vertices);
  void AddIndexedMesh(int code, uint32_t colour, const std::vector<Vector3>& vertices,
                      const std::vector<uint32_t>& indices, const Matrix& world = Matrix());
  // position is in pixels when screen is set, else in the world.
  void AddText(int code, uint32_t colour, const Vector3& position, bool screen, const char* face, int size,
               float scale, const char* text);

  // Loads the effects and the texture the first time; afterwards (after a reset) restores them.
  virtual void CreateDeviceResources(gfx::Device& device);
  virtual void ReleaseDeviceResources();
  virtual void FlushLines(bool draw);
  virtual void FlushWorldMeshes(bool draw);
  virtual void FlushShapes(bool draw);
  virtual void FlushText(bool draw);

  std::size_t GetLineCount() const { return mLines.GetCount(); }
  std::size_t GetMeshCount() const { return mMeshes.GetCount(); }
  std::size_t GetShapeCount() const { return mShapes.GetCount(); }
  const DebugTextQueue& GetTexts() const { return mTexts; }
  DebugShapeEffect& GetShapeEffect() { return mShapeEffect; }

 private:
  static float FrameTime();
  void DrawTexts();

  Graphics& mGraphics;
  bool mEffectsLoaded = false;
  DebugEffect mLineEffect;
  DebugShapeEffect mShapeEffect;
  DebugLineQueue mLines;
  DebugMeshQueue mMeshes;
  DebugShapeQueue mShapes;
  DebugTextQueue mTexts;
};

}  // namespace Nimbic
