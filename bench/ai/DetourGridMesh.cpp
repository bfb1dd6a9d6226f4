/*
 * Builds the bench grid as a tiled Detour navigation mesh, answers reachability queries on it, and
 * counts the bytes Detour allocates. A global object routes every Detour allocation through a
 * size-prefixed malloc, so DetourBytesInUse can report the live total. The constructor makes one
 * tile per 64-by-64 block of cells, skipping blocks with no walkable cell, and then sets up the
 * query object. Reachable relies on that query object and on the path buffer allocated up front.
 */
#include "DetourGridMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Nimbic {

namespace {

constexpr int kTile = 64;
// Size of the node pool handed to the query object's init.
constexpr int kMaxNodes = 65535;
std::size_t gDetourBytes = 0;

// Counts what Detour allocates: each block carries its size in front.
void* CountingAlloc(size_t size, dtAllocHint) {
  // The 16-byte header holds the size for CountingFree. It keeps the returned pointer as aligned
  // as malloc's result, for alignments up to 16.
  auto* block = static_cast<std::size_t*>(std::malloc(size + 16));
  if (!block) return nullptr;
  *block = size;
  gDetourBytes += size;
  return reinterpret_cast<char*>(block) + 16;
}

void CountingFree(void* pointer) {
  if (!pointer) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - 16);
  gDetourBytes -= *block;
  std::free(block);
}

// Its constructor runs during this file's static initialisation, so the counting allocator is in
// place before main runs any benchmark.
struct InstallAllocator {
  InstallAllocator() { dtAllocSetCustom(&CountingAlloc, &CountingFree); }
} gInstall;

// One tile's polygon data in Detour's creation format.
bool BuildTile(const BenchGrid& grid, int tx, int tz, unsigned char** data, int* size) {
  const int x0 = tx * kTile, z0 = tz * kTile;
  // Edge tiles are clipped. With side 100, tile 1 starts at x 64, so w is 100 - 64 = 36.
  const int w = std::min(kTile, grid.side - x0), h = std::min(kTile, grid.side - z0);
  // Corner slots are shared by neighbouring cells; -1 means that corner has not been emitted yet.
  std::vector<int> vertexIndex(std::size_t(w + 1) * (h + 1), -1);
  std::vector<int> polyIndex(std::size_t(w) * h, -1);
  std::vector<unsigned short> verts;
  int polyCount = 0;
  for (int z = 0; z < h; ++z)
    for (int x = 0; x < w; ++x)
      if (grid.Walkable(x0 + x, z0 + z)) polyIndex[z * w + x] = polyCount++;
  // A tile with no walkable cell produces no data, and the constructor skips it.
  if (polyCount == 0) return false;
  auto vertex = [&](int x, int z) {
    int& index = vertexIndex[z * (w + 1) + x];
    if (index < 0) {
      index = static_cast<int>(verts.size() / 3);
      // Vertices are in tile-local cell units at height 0. Detour places them from bmin with cs
      // and ch of 1, so every vertex ends up at height 3.
      verts.insert(verts.end(), {static_cast<unsigned short>(x), 0, static_cast<unsigned short>(z)});
    }
    return static_cast<unsigned short>(index);
  };
  constexpr int nvp = 4;
  // Each polygon takes 2 * nvp entries: four vertex indices, then four neighbour entries. 0xffff
  // left in a neighbour entry marks an edge with no link.
  std::vector<unsigned short> polys(std::size_t(polyCount) * 2 * nvp, 0xffff);
  for (int z = 0; z < h; ++z) {
    for (int x = 0; x < w; ++x) {
      const int p = polyIndex[z * w + x];
      if (p < 0) continue;
      unsigned short* poly = &polys[std::size_t(p) * 2 * nvp];
      // Corners (x,z), (x,z+1), (x+1,z+1), (x+1,z); edge j runs from corner j to corner j+1.
      poly[0] = vertex(x, z);
      poly[1] = vertex(x, z + 1);
      poly[2] = vertex(x + 1, z + 1);
      poly[3] = vertex(x + 1, z);
      const int nx[4] = {x - 1, x, x + 1, x};
      const int nz[4] = {z, z + 1, z, z - 1};
      // 0x8000 marks a link to another tile. The low bits name the tile side the edge lies on, in
      // the order of nx and nz: 0 at low x, 1 at high z, 2 at high x, 3 at low z.
      const unsigned short portal[4] = {0x8000 | 0, 0x8000 | 1, 0x8000 | 2, 0x8000 | 3};
      for (int j = 0; j < 4; ++j) {
        if (nx[j] < 0 || nz[j] < 0 || nx[j] >= w || nz[j] >= h) {
          // The neighbour lies outside this tile. It becomes a portal only if that cell is
          // walkable in the whole grid, so edges on the grid's outer border stay unlinked.
          poly[nvp + j] = grid.Walkable(x0 + nx[j], z0 + nz[j]) ? portal[j] : 0xffff;
        } else {
          const int n = polyIndex[nz[j] * w + nx[j]];
          // Inside the tile, a walkable neighbour is linked by its polygon index, while a hole
          // leaves the 0xffff border.
          if (n >= 0) poly[nvp + j] = static_cast<unsigned short>(n);
        }
      }
    }
  }
  // Every polygon gets flag 1 and area 0, so dtQueryFilter's default include flags accept all of
  // them.
  std::vector<unsigned short> flags(polyCount, 1);
  std::vector<unsigned char> areas(polyCount, 0);
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof params);
  params.verts = verts.data();
  params.vertCount = static_cast<int>(verts.size() / 3);
  params.polys = polys.data();
  params.polyFlags = flags.data();
  params.polyAreas = areas.data();
  params.polyCount = polyCount;
  params.nvp = nvp;
  params.tileX = tx;
  params.tileY = tz;
  params.bmin[0] = float(x0);
  // This height band matches orig[1] in the constructor and the height of 3 that Reachable queries
  // at.
  params.bmin[1] = 3.0f;
  params.bmin[2] = float(z0);
  params.bmax[0] = float(x0 + w);
  params.bmax[1] = 4.0f;
  params.bmax[2] = float(z0 + h);
  params.walkableHeight = 2.0f;
  params.walkableRadius = 0.0f;
  params.walkableClimb = 0.5f;
  params.cs = 1.0f;
  params.ch = 1.0f;
  params.buildBvTree = true;
  return dtCreateNavMeshData(&params, data, size);
}

}  // namespace

std::size_t DetourBytesInUse() { return gDetourBytes; }

// Reachable reuses this buffer, and its size is the longest path findPath may return.
DetourGridMesh::DetourGridMesh(const BenchGrid& grid) : mPath(65536) {
  // Rounds up: side 378 (for 100000 quads) gives (378 + 63) / 64 = 6 tiles per axis, 36 in all.
  const int tiles = (grid.side + kTile - 1) / kTile;
  mMesh = dtAllocNavMesh();
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof params);
  params.orig[1] = 3.0f;
  params.tileWidth = float(kTile);
  params.tileHeight = float(kTile);
  params.maxTiles = tiles * tiles;
  // 4096 polygons is enough for a fully walkable tile.
  params.maxPolys = kTile * kTile;
  // On failure, mValid stays false and mQuery stays null.
  if (dtStatusFailed(mMesh->init(&params))) return;
  for (int tz = 0; tz < tiles; ++tz) {
    for (int tx = 0; tx < tiles; ++tx) {
      unsigned char* data = nullptr;
      int size = 0;
      if (!BuildTile(grid, tx, tz, &data, &size)) continue;
      // Detour did not take the data, so it is freed here. Construction stops with mValid false.
      if (dtStatusFailed(mMesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return;
      }
    }
  }
  mQuery = dtAllocNavMeshQuery();
  mValid = !dtStatusFailed(mQuery->init(mMesh, kMaxNodes));
}

DetourGridMesh::~DetourGridMesh() {
  dtFreeNavMeshQuery(mQuery);
  dtFreeNavMesh(mMesh);
}

bool DetourGridMesh::Reachable(const BenchQuery& query) {
  const float from[3] = {query.fromX, 3.0f, query.fromZ};
  const float to[3] = {query.toX, 3.0f, query.toZ};
  // A horizontal reach of ±0.1 around a cell centre finds only that cell's polygon.
  const float extents[3] = {0.1f, 1.0f, 0.1f};
  dtQueryFilter filter;
  dtPolyRef startRef = 0, endRef = 0;
  float nearest[3];
  mQuery->findNearestPoly(from, extents, &filter, &startRef, nearest);
  mQuery->findNearestPoly(to, extents, &filter, &endRef, nearest);
  // A point over a hole finds no polygon (ref 0), and the query counts as unreachable.
  if (!startRef || !endRef) return false;
  int count = 0;
  const dtStatus status =
      mQuery->findPath(startRef, endRef, from, to, &filter, mPath.data(), &count, static_cast<int>(mPath.size()));
  // A partial result ends at the polygon closest to the goal, so only a full path ending on endRef
  // counts as reached.
  return !dtStatusFailed(status) && !(status & DT_PARTIAL_RESULT) && count > 0 && mPath[count - 1] == endRef;
}

}  // namespace Nimbic
