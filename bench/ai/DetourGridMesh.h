#pragma once
// The bench grid as a Detour navigation mesh: tiles of 64 x 64 cells, one four-sided polygon a
// walkable cell, neighbours linked inside a tile and through portal edges across tiles.
#include <cstddef>
#include <vector>

#include "BenchGrid.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Nimbic {

class DetourGridMesh {
 public:
  explicit DetourGridMesh(const BenchGrid& grid);
  ~DetourGridMesh();
  DetourGridMesh(const DetourGridMesh&) = delete;
  DetourGridMesh& operator=(const DetourGridMesh&) = delete;

  bool IsValid() const { return mValid; }
  // Locates both points and searches; true when the path reaches the goal's polygon.
  bool Reachable(const BenchQuery& query);

 private:
  dtNavMesh* mMesh = nullptr;
  dtNavMeshQuery* mQuery = nullptr;
  bool mValid = false;
  std::vector<unsigned int> mPath;
};

// Bytes Detour holds now through its allocator.
std::size_t DetourBytesInUse();

}  // namespace Nimbic
