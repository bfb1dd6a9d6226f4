#pragma once
// Static triangle geometry in a k-d tree split by the surface area heuristic (built by
// TriangleTreeBuilder), for the box queries of the contact handlers and for rays. Triangles are
// kept as their three world-space corners.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Nimbic {

struct TriangleTreeBox {
  float min[3] = {0.0f, 0.0f, 0.0f};
  float max[3] = {0.0f, 0.0f, 0.0f};
};

class TriangleTree {
 public:
  static constexpr int kMaxLeafTriangles = 4;
  static constexpr int kMaxDepth = 7;

  // A node as TriangleTreeBuilder lays it out.
  struct Node {
    TriangleTreeBox box;
    int axis = -1;  // -1 for a leaf
    float split = 0.0f;
    int children[2] = {-1, -1};
    std::uint32_t first = 0;  // leaf: its range in the leaf triangle list
    std::uint32_t count = 0;
  };

  // corners: nine floats per triangle. Triangles with a non-finite corner are left out.
  void Build(std::vector<float> corners);
  // positions: three floats per vertex; indices: three per triangle. A triangle naming a vertex
  // that does not exist is left out, with a logged message.
  void BuildFromMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices);

  std::size_t GetTriangleCount() const { return mCorners.size() / 9; }
  const float* GetCorners(std::size_t triangle) const { return &mCorners[triangle * 9]; }
  // The unit normal, normalise((c0 - c1) × (c0 - c2)); worked out on each call rather than stored,
  // which would cost a third more memory than the corners.
  std::array<float, 3> GetNormal(std::size_t triangle) const;
  const TriangleTreeBox& GetBounds() const { return mBounds; }
  std::size_t GetNodeCount() const { return mNodes.size(); }
  bool IsEmpty() const { return mRoot < 0; }
  // Bytes held by the nodes, leaf lists, corners and query marks.
  std::size_t GetMemoryBytes() const;

  // Triangles of every leaf whose region overlaps the box, each once, in the order the leaves
  // are first met (depth first, lower side first).
  void QueryBox(const TriangleTreeBox& box, std::vector<std::uint32_t>& out) const;

  // Nearest triangle crossed by the segment from..to: writes the hit point and returns its
  // distance from `from`, or the largest float on a miss.
  float IntersectSegment(const float from[3], const float to[3], float hitPoint[3]) const;

 private:
  double IntersectTriangle(std::uint32_t triangle, const double from[3], const double delta[3]) const;

  std::vector<float> mCorners;
  std::vector<Node> mNodes;
  std::vector<std::uint32_t> mLeafTriangles;
  TriangleTreeBox mBounds;
  int mRoot = -1;
  // One bit per triangle, set while a QueryBox runs once it has reported the triangle.
  mutable std::vector<std::uint64_t> mReported;
};

}  // namespace Nimbic
