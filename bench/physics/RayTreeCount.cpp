// Fixed work for counting instructions, which hold still on a loaded machine where times do not:
//   valgrind --tool=callgrind --toggle-collect='*CountedWork*' physics_ray_tree_count <work> <peer>
// work: "build" (the 10,000-triangle tree), "mesh-rays" or "body-rays" (1000 rays each);
// peer: "Nimbic" or "Bullet". Dividing the collected count by 1000 gives a figure per ray.
#include <cstdio>
#include <cstring>
#include <string>

#include "BenchScenes.h"
#include "BenchWorlds.h"

namespace Nimbic::Bench {
namespace {

// Everything callgrind counts happens in here; the scene is made before.
[[gnu::noinline]] int CountedWork(BenchWorld& world, const std::string& work, const std::vector<float>& positions,
                                  const std::vector<std::uint32_t>& indices,
                                  const std::vector<std::pair<Vec, Vec>>& rays) {
  if (work == "build") {
    std::size_t bytes = 0;
    world.AddMesh(positions, indices, bytes);
    return static_cast<int>(bytes);
  }
  int hits = 0;
  for (const auto& [from, direction] : rays) hits += world.Ray(from, direction) >= 0.0f;
  return hits;
}

}  // namespace
}  // namespace Nimbic::Bench

int main(int argc, char** argv) {
  using namespace Nimbic::Bench;
  const std::string work = argc > 1 ? argv[1] : "";
  const std::string peer = argc > 2 ? argv[2] : "";
  if ((work != "build" && work != "mesh-rays" && work != "body-rays") || (peer != "Nimbic" && peer != "Bullet")) {
    std::fprintf(stderr, "usage: %s build|mesh-rays|body-rays Nimbic|Bullet\n", argv[0]);
    return 2;
  }
  auto world = peer == "Nimbic" ? MakeNimbicWorld(true) : MakeBulletWorld();
  std::vector<float> positions;
  std::vector<std::uint32_t> indices;
  HeightField(positions, indices);
  std::vector<std::pair<Vec, Vec>> rays;
  if (work == "mesh-rays") {
    std::size_t bytes = 0;
    world->AddMesh(positions, indices, bytes);
    rays = RandomRays(9);
  } else if (work == "body-rays") {
    BoxBlock(*world);
    rays = RandomRays(5);
  }
  // One ray first, so lazily built ray structures are not counted.
  if (!rays.empty()) world->Ray(rays[0].first, rays[0].second);
  std::printf("%s %s: %d\n", work.c_str(), peer.c_str(), CountedWork(*world, work, positions, indices, rays));
  return 0;
}
