#pragma once
// Reads the navigation mesh text: groups of eight numbers x0 z0 x1 z1 x2 z2 x3 z3, one quad
// each, at MeshHeight. The file comes from outside, so a bad quad is left out rather than
// allowed to poison the graph, and what was left out is reported once per kind.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ai/NavQuad.h"

namespace Nimbic {

struct NavMeshFileContents {
  std::vector<NavQuad> quads;
  bool stoppedAtText = false;         // a token that is not a number ended the reading
  std::size_t nonFiniteQuads = 0;     // quads with inf, nan or an out-of-range number
  std::size_t reversedQuads = 0;      // quads given in the opposite winding, turned around
  std::size_t droppedQuads = 0;       // non-convex or zero-area quads
  bool capped = false;                // quads beyond kMaxNavQuads were ignored
};

inline constexpr std::size_t kMaxNavQuads = 1000000;

// maxQuads bounds what a huge file can make the engine hold.
NavMeshFileContents ParseNavMesh(std::string_view text, std::size_t maxQuads = kMaxNavQuads);

// The whole file, or nothing when it cannot be opened (false).
bool ReadNavMeshFile(const std::string& path, std::string& text);

}  // namespace Nimbic
