/*
 * Runs A* over the graph's nodes with per-node arrays that are reused between searches. Prepare
 * resets them only when the node count changes; otherwise it starts a new stamp, so a node's
 * values count only while its stamp matches the current search. Heap entries are lazy: a node
 * whose f or rank changes is pushed again, and its older entries are dropped when they are popped.
 */
#include "ai/PathSearch.h"

#include <algorithm>

namespace Nimbic {

namespace {

// The heap's top is the smallest (f, rank).
bool Later(const auto& a, const auto& b) { return a.f > b.f || (a.f == b.f && a.rank > b.rank); }

float Heuristic(const Vector3& from, const Vector3& goalPoint) { return 1.01f * Vec3Length(from - goalPoint); }

}  // namespace

void PathSearch::Prepare(std::size_t nodes) {
  if (mStamp.size() != nodes) {
    mG.assign(nodes, 0.0f);
    mH.assign(nodes, 0.0f);
    mF.assign(nodes, 0.0f);
    mParent.assign(nodes, -1);
    mRank.assign(nodes, 0);
    mStamp.assign(nodes, 0);
    mClosed.assign(nodes, 0);
    mSearch = 0;
  }
  // When the stamp counter wraps to 0, every stamp is cleared, so a node stamped 2^32 searches ago
  // cannot look current.
  if (++mSearch == 0) {
    std::fill(mStamp.begin(), mStamp.end(), 0);
    mSearch = 1;
  }
  mHeap.clear();
  mNextRank = 0;
}

void PathSearch::Push(int node) {
  mHeap.push_back({mF[node], mRank[node], node});
  std::push_heap(mHeap.begin(), mHeap.end(), [](const HeapEntry& a, const HeapEntry& b) { return Later(a, b); });
}

void PathSearch::Open(int node, int parent, float g, float h) {
  mStamp[node] = mSearch;
  mClosed[node] = 0;
  mG[node] = g;
  mH[node] = h;
  mF[node] = g + h;
  mParent[node] = parent;
  mRank[node] = mNextRank++;
  Push(node);
}

void PathSearch::FindPath(const NavGraph& graph, int start, int goal, const Vector3& startPoint,
                          const Vector3& goalPoint, std::vector<int>& path) {
  path.clear();
  const int count = static_cast<int>(graph.NodeCount());
  // Out-of-range nodes leave path empty before any state is touched.
  if (start < 0 || start >= count || goal < 0 || goal >= count) return;
  Prepare(graph.NodeCount());
  Open(start, -1, 0.0f, Heuristic(startPoint, goalPoint));
  const auto later = [](const HeapEntry& a, const HeapEntry& b) { return Later(a, b); };
  bool found = false;
  while (!mHeap.empty()) {
    std::pop_heap(mHeap.begin(), mHeap.end(), later);
    const HeapEntry top = mHeap.back();
    mHeap.pop_back();
    const int r = top.node;
    // A node pushed again leaves its older entries in the heap; those no longer match mF or mRank
    // and are skipped here.
    if (mClosed[r] || top.f != mF[r] || top.rank != mRank[r]) continue;  // superseded entry
    mClosed[r] = 1;
    if (r == goal) {
      found = true;
      break;
    }
    mImproved.clear();
    mReached.clear();
    for (const NavLink& link : graph.Links(r)) {
      const int j = link.node;
      const bool known = mStamp[j] == mSearch;
      if (known && mClosed[j]) continue;
      // The link cost goes through uint32 before float, so it is read as an unsigned value.
      const float g = mG[r] + static_cast<float>(static_cast<std::uint32_t>(link.cost));
      if (known) {
        // Only a strictly cheaper g replaces the parent; an equal route keeps the first one found.
        if (g < mG[j]) {
          mImproved.push_back({mF[j], mRank[j], j});
          mG[j] = g;
          mF[j] = g + mH[j];
          mParent[j] = r;
        }
      } else {
        mStamp[j] = mSearch;
        mClosed[j] = 0;
        mG[j] = g;
        mH[j] = Heuristic(graph.Centre(j), goalPoint);
        mF[j] = g + mH[j];
        mParent[j] = r;
        mReached.push_back(j);
      }
    }
    // Improved records keep their old list order, behind all older records; then the new ones.
    std::sort(mImproved.begin(), mImproved.end(),
              [](const Improved& a, const Improved& b) {
                return a.oldF < b.oldF || (a.oldF == b.oldF && a.oldRank < b.oldRank);
              });
    for (const Improved& improved : mImproved) {
      // Each re-pushed node takes the next rank, larger than any given before, so at equal f it
      // pops after all older entries.
      mRank[improved.node] = mNextRank++;
      Push(improved.node);
    }
    for (int j : mReached) {
      mRank[j] = mNextRank++;
      Push(j);
    }
  }
  if (!found) return;
  // Walks parents back from goal and stops at start, whose parent is -1, so start itself is left
  // out and start == goal yields an empty path.
  for (int node = goal; mParent[node] != -1; node = mParent[node]) path.push_back(node);
  std::reverse(path.begin(), path.end());
}

std::size_t PathSearch::MemoryBytes() const {
  // Sums capacities, counting mClosed as one byte per entry.
  return (mG.capacity() + mH.capacity() + mF.capacity()) * sizeof(float) + mParent.capacity() * sizeof(int) +
         (mRank.capacity() + mStamp.capacity()) * sizeof(std::uint32_t) + mClosed.capacity() +
         mHeap.capacity() * sizeof(HeapEntry) + mImproved.capacity() * sizeof(Improved) +
         mReached.capacity() * sizeof(int);
}

}  // namespace Nimbic
