#pragma once
// Small meshes for the AI tests: axis-aligned rectangles in the mesh's winding, grids with
// holes, and the check that a path is a chain of linked nodes ending at its goal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/NavGraph.h"
#include "ai/NavQuad.h"

namespace Nimbic {

inline NavQuad Rect(float minX, float minZ, float maxX, float maxZ) {
  return NavQuad{{Vector3{maxX, MeshHeight, maxZ}, Vector3{maxX, MeshHeight, minZ}, Vector3{minX, MeshHeight, minZ},
                  Vector3{minX, MeshHeight, maxZ}}};
}

inline Vector3 At(float x, float z) { return {x, MeshHeight, z}; }

// A grid of square cells; cells whose character in rows is '#' are holes. rows[0] is z = 0.
inline std::vector<NavQuad> GridFromRows(const std::vector<std::string>& rows, float cell = 1.0f) {
  std::vector<NavQuad> quads;
  for (std::size_t z = 0; z < rows.size(); ++z) {
    for (std::size_t x = 0; x < rows[z].size(); ++x) {
      if (rows[z][x] == '#') continue;
      quads.push_back(Rect(x * cell, z * cell, (x + 1) * cell, (z + 1) * cell));
    }
  }
  return quads;
}

inline bool Linked(const NavGraph& graph, int a, int b) {
  for (const NavLink& link : graph.Links(a))
    if (link.node == b) return true;
  return false;
}

// Every step of path follows a link, starting from start, and the last node is goal.
inline ::testing::AssertionResult IsChainTo(const NavGraph& graph, int start, const std::vector<int>& path, int goal) {
  if (path.empty()) return ::testing::AssertionFailure() << "empty path";
  int previous = start;
  for (int node : path) {
    if (!Linked(graph, previous, node)) return ::testing::AssertionFailure() << previous << " -> " << node << " is no link";
    previous = node;
  }
  if (path.back() != goal) return ::testing::AssertionFailure() << "ends at " << path.back() << ", not " << goal;
  return ::testing::AssertionSuccess();
}

}  // namespace Nimbic
