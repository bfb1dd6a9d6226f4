#pragma once
// Answers SharedEdge's yes or no for the graph build without running its sixteen edge pairs on
// every pair of nearby quads. Two quads share an edge only when an edge of one is the exact
// reverse of an edge of the other, or when a corner of one lies strictly inside an edge of the
// other. The first is decided by comparing corners; for the second, the float tolerances of the
// strict-inside test bound how far such a corner can lie from the edge, and only quads with a
// corner that close are handed to SharedEdge itself. The answer is therefore always SharedEdge's.
#include <cstdint>
#include <vector>

#include "ai/NavQuad.h"

namespace Nimbic {

class SharedEdgeFilter {
 public:
  // Keeps a reference to quads, which must outlive the filter's use.
  void Build(const std::vector<NavQuad>& quads);

  // The quad's corner bounds in the x-z plane, widened along each axis by how far beyond its
  // edges a corner of another quad can lie and still count as strictly inside one of them: quads
  // that share an edge have overlapping bounds.
  struct Bounds {
    double minX, minZ, maxX, maxZ;
  };
  const Bounds& QuadBounds(int quad) const { return mBounds[quad]; }
  // False for a quad none of whose edges has finite ends: it shares no edge.
  bool CanShare(int quad) const { return (mEdgeBits[quad] & kFiniteEdges) != 0; }

  // SharedEdge(quads[i], quads[j]) reports a shared edge.
  bool Shares(int i, int j) const;

 private:
  static constexpr std::uint8_t kFiniteEdges = 0x0f;  // bit i: edge ci -> ci+1 has finite ends
  static constexpr int kExactShift = 4;               // bit 4 + i: and a finite difference

  bool HasReverseEdge(int i, int j, bool& exact) const;
  // Some corner of quad c may lie strictly inside some edge of quad e.
  bool CornerNearEdge(int c, int e) const;

  const std::vector<NavQuad>* mQuads = nullptr;
  std::vector<Bounds> mBounds;
  std::vector<std::uint8_t> mEdgeBits;
};

}  // namespace Nimbic
