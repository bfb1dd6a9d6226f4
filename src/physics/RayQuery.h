#pragma once
// The answer to a ray query over the whole world; handed to scripts with these member names.
#include <cstdint>

namespace Nimbic {

struct RayQuery {
  bool collided = false;
  float distance = 3.4028235e38f;
  std::int32_t instance_id = 0;
};

}  // namespace Nimbic
