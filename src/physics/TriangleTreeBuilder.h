#pragma once
// Lays out a TriangleTree's nodes over its triangles: a k-d tree split where the surface area
// heuristic finds it cheapest, sweeping the sorted bounds of each triangle's part inside a node.
// The sweep events are sorted once at the root and handed down, and a triangle wholly inside a
// node needs no clipping.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "physics/TriangleTree.h"

namespace Nimbic {

class TriangleTreeBuilder {
 public:
  // corners: nine finite floats per triangle. Nodes and leaf lists are appended to nodes and
  // leafTriangles, which must outlive the builder.
  TriangleTreeBuilder(const std::vector<float>& corners, std::vector<TriangleTree::Node>& nodes,
                      std::vector<std::uint32_t>& leafTriangles);

  // Builds the tree over every triangle, whose bounds are given; returns the root node, -1 when
  // there are no triangles.
  int Build(const TriangleTreeBox& bounds);

 private:
  // A node's triangles while it is built.
  struct NodeTriangles;

  static bool BecomesLeaf(std::size_t triangleCount, const TriangleTreeBox& box, int depth);
  int BuildNode(NodeTriangles& node, const TriangleTreeBox& box, int depth);
  void PrepareChild(const NodeTriangles& parent, const std::vector<std::uint32_t>& parentSlots,
                    const TriangleTreeBox& box, int depth, NodeTriangles& child) const;
  int MakeLeaf(const std::vector<std::uint32_t>& triangles, const TriangleTreeBox& box);
  const float* GetCorners(std::size_t triangle) const { return &mCorners[triangle * 9]; }

  const std::vector<float>& mCorners;
  std::vector<TriangleTree::Node>& mNodes;
  std::vector<std::uint32_t>& mLeafTriangles;
};

}  // namespace Nimbic
