#include "ai/NavGraph.h"

#include <algorithm>
#include <cmath>

#include "ai/NavGeometry.h"
#include "ai/SharedEdgeFilter.h"

namespace Nimbic {

namespace {

// How far a quad's bounds are widened for the grid (beyond the shared-edge filter's), so that
// every point the float tolerance of the containment test can accept lies inside them. That test works on differences of corner
// coordinates, so its rounding grows with the quad's size, not with its distance from the origin.
double GridPadding(double minX, double minZ, double maxX, double maxZ) {
  return 0.01 + 1e-5 * std::hypot(maxX - minX, maxZ - minZ);
}

constexpr int kMaxCellsPerAxis = 1 << 14;

}  // namespace

void NavGraph::Build(const std::vector<NavQuad>& quads) {
  const std::size_t count = quads.size();
  mCentres.resize(count);
  for (std::size_t i = 0; i < count; ++i) mCentres[i] = QuadCentre(quads[i]);
  SharedEdgeFilter filter;
  filter.Build(quads);
  std::vector<Bounds> gridBounds(count);
  for (std::size_t i = 0; i < count; ++i) {
    const SharedEdgeFilter::Bounds& b = filter.QuadBounds(static_cast<int>(i));
    const double pad = GridPadding(b.minX, b.minZ, b.maxX, b.maxZ);
    gridBounds[i] = {b.minX - pad, b.minZ - pad, b.maxX + pad, b.maxZ + pad};
  }
  BuildGrid(gridBounds);
  BuildLinks(filter);
}

bool NavGraph::CellOf(const Vector3& p, int& cx, int& cz) const {
  if (mCellsX == 0) return false;
  const double x = (double(p.x) - mGridMinX) / mCellSize;
  const double z = (double(p.z) - mGridMinZ) / mCellSize;
  if (!(x >= 0.0 && z >= 0.0 && x <= mCellsX && z <= mCellsZ)) return false;
  cx = std::min(static_cast<int>(x), mCellsX - 1);
  cz = std::min(static_cast<int>(z), mCellsZ - 1);
  return true;
}

void NavGraph::CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) const {
  auto cell = [this](double v, double origin, int cells) {
    const double c = std::floor((v - origin) / mCellSize);
    return static_cast<int>(std::clamp(c, 0.0, double(cells - 1)));
  };
  x0 = cell(b.minX, mGridMinX, mCellsX);
  x1 = cell(b.maxX, mGridMinX, mCellsX);
  z0 = cell(b.minZ, mGridMinZ, mCellsZ);
  z1 = cell(b.maxZ, mGridMinZ, mCellsZ);
}

void NavGraph::BuildGrid(const std::vector<Bounds>& bounds) {
  mCellsX = mCellsZ = 0;
  mCellStart.assign(1, 0);
  mCellNodes.clear();
  if (bounds.empty()) return;
  Bounds all = bounds[0];
  double extentSum = 0.0;
  for (const Bounds& b : bounds) {
    all.minX = std::min(all.minX, b.minX);
    all.minZ = std::min(all.minZ, b.minZ);
    all.maxX = std::max(all.maxX, b.maxX);
    all.maxZ = std::max(all.maxZ, b.maxZ);
    extentSum += std::max(b.maxX - b.minX, b.maxZ - b.minZ);
  }
  mGridMinX = all.minX;
  mGridMinZ = all.minZ;
  const double width = all.maxX - all.minX;
  const double depth = all.maxZ - all.minZ;
  const double n = double(bounds.size());
  // About one quad per cell; no more cells than a few per quad.
  mCellSize = std::max({extentSum / n, std::sqrt(width * depth / (4.0 * n)), width / kMaxCellsPerAxis,
                        depth / kMaxCellsPerAxis});
  if (!(mCellSize > 0.0) || !std::isfinite(mCellSize)) mCellSize = std::max(width, depth);
  if (!(mCellSize > 0.0) || !std::isfinite(mCellSize)) mCellSize = 1.0;
  // Quads far larger than the average would each fill many cells: coarsen until the grid's
  // entries stay proportional to the quad count.
  for (;;) {
    mCellsX = std::clamp(static_cast<int>(std::ceil(width / mCellSize)), 1, kMaxCellsPerAxis);
    mCellsZ = std::clamp(static_cast<int>(std::ceil(depth / mCellSize)), 1, kMaxCellsPerAxis);
    std::size_t entries = 0;
    for (const Bounds& b : bounds) {
      int x0, z0, x1, z1;
      CellRange(b, x0, z0, x1, z1);
      entries += std::size_t(x1 - x0 + 1) * std::size_t(z1 - z0 + 1);
    }
    if (entries <= 16 * bounds.size() + 64 || (mCellsX == 1 && mCellsZ == 1)) break;
    mCellSize *= 2.0;
  }
  const std::size_t cells = std::size_t(mCellsX) * std::size_t(mCellsZ);
  mCellStart.assign(cells + 1, 0);
  for (const Bounds& b : bounds) {
    int x0, z0, x1, z1;
    CellRange(b, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++mCellStart[std::size_t(z) * mCellsX + x + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) mCellStart[c + 1] += mCellStart[c];
  mCellNodes.resize(mCellStart[cells]);
  std::vector<std::uint32_t> fill(mCellStart.begin(), mCellStart.end() - 1);
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    int x0, z0, x1, z1;
    CellRange(bounds[i], x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) mCellNodes[fill[std::size_t(z) * mCellsX + x]++] = static_cast<int>(i);
  }
}

void NavGraph::BuildLinks(const SharedEdgeFilter& filter) {
  const int count = static_cast<int>(mCentres.size());
  struct Pair {
    int i, j, cost;
  };
  std::vector<Pair> pairs;
  pairs.reserve(2 * mCentres.size());
  std::vector<int> seenBy(mCentres.size(), -1);
  for (int i = 0; i < count; ++i) {
    // A quad that can share no edge has no reach, and links to nothing.
    if (!filter.CanShare(i)) continue;
    // Quads that share an edge have overlapping filter bounds, which lie inside the grid's.
    const SharedEdgeFilter::Bounds& b = filter.QuadBounds(i);
    int x0, z0, x1, z1;
    CellRange({b.minX, b.minZ, b.maxX, b.maxZ}, x0, z0, x1, z1);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const std::size_t cell = std::size_t(z) * mCellsX + x;
        const int* begin = mCellNodes.data() + mCellStart[cell];
        const int* end = mCellNodes.data() + mCellStart[cell + 1];
        for (const int* it = std::upper_bound(begin, end, i); it != end; ++it) {
          const int j = *it;
          if (seenBy[j] == i) continue;
          seenBy[j] = i;
          if (!filter.Shares(i, j)) continue;
          // A cost of 0 (centres that coincide) means no link, as in a table of costs.
          const int cost = LinkCost(mCentres[i], mCentres[j]);
          if (cost != 0) pairs.push_back({i, j, cost});
        }
      }
    }
  }
  mLinkStart.assign(mCentres.size() + 1, 0);
  for (const Pair& p : pairs) {
    ++mLinkStart[p.i + 1];
    ++mLinkStart[p.j + 1];
  }
  for (std::size_t n = 0; n < mCentres.size(); ++n) mLinkStart[n + 1] += mLinkStart[n];
  mLinks.resize(mLinkStart.back());
  std::vector<std::uint32_t> fill(mLinkStart.begin(), mLinkStart.end() - 1);
  for (const Pair& p : pairs) {
    mLinks[fill[p.i]++] = {p.j, p.cost};
    mLinks[fill[p.j]++] = {p.i, p.cost};
  }
  for (int n = 0; n < count; ++n) {
    std::sort(mLinks.begin() + mLinkStart[n], mLinks.begin() + mLinkStart[n + 1],
              [](const NavLink& a, const NavLink& b) { return a.node < b.node; });
  }
}

int NavGraph::LocateNode(const std::vector<NavQuad>& quads, const Vector3& p) const {
  int cx, cz;
  if (!CellOf(p, cx, cz)) return -1;
  const std::size_t cell = std::size_t(cz) * mCellsX + cx;
  for (std::uint32_t k = mCellStart[cell]; k < mCellStart[cell + 1]; ++k) {
    const int node = mCellNodes[k];
    if (QuadContains(quads[node], p)) return node;
  }
  return -1;
}

std::size_t NavGraph::MemoryBytes() const {
  return mCentres.capacity() * sizeof(Vector3) + mLinkStart.capacity() * sizeof(std::uint32_t) +
         mLinks.capacity() * sizeof(NavLink) + mCellStart.capacity() * sizeof(std::uint32_t) +
         mCellNodes.capacity() * sizeof(int);
}

}  // namespace Nimbic
