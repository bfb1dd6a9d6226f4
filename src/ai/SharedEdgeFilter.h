#pragma once
// Answers SharedEdge's yes or no for the graph build without running its sixteen edge pairs on
// every pair of nearby quads. Two quads share an edge only when an edge of one is the exact
// reverse of an edge of the other, or when a corner of one lies strictly inside an edge of the
// other. The first is decided by comparing corners; for the second, the float tolerances of the
// strict-inside test bound how far such a corner can lie from the edge, and only quads with a
// corner that close are handed to SharedEdge itself. The answer is therefore always SharedEdge's.
#include <array>
#include <cstdint>
#include <vector>

#include "ai/NavQuad.h"

namespace Nimbic {

class SharedEdgeFilter {
 public:
  // Keeps a reference to quads, which must outlive the filter's use.
  void Build(const std::vector<NavQuad>& quads);

  // How far, along x and along z, beyond the bounds of its edges a corner of another quad can
  // lie and still count as strictly inside one of them; widening every quad's bounds by this
  // makes quads that share an edge have overlapping bounds. Negative for a quad that can share
  // no edge (no edge with finite ends).
  struct Reach {
    double x, z;
  };
  const Reach& QuadReach(int quad) const { return mQuadReach[quad]; }
  bool CanShare(int quad) const { return mQuadReach[quad].x >= 0.0; }

  // SharedEdge(quads[i], quads[j]) reports a shared edge.
  bool Shares(int i, int j) const;

 private:
  bool HasReverseEdge(int i, int j, bool& exact) const;
  // Some corner of quad c lies within the reach of some edge of quad e.
  bool CornerNearEdge(int c, int e) const;

  const std::vector<NavQuad>* mQuads = nullptr;
  std::vector<std::array<Reach, 4>> mEdgeReach;  // per quad, edge ci -> ci+1
  std::vector<Reach> mQuadReach;
  std::vector<std::uint8_t> mExactEdges;  // per quad, bit i: edge i's corner differences are finite
};

}  // namespace Nimbic
