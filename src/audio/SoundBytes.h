#pragma once
// The bytes of one sound asset, shared by the manager and any stream still decoding them, so a
// stream on the streaming thread never outlives its data.
#include <memory>
#include <vector>

namespace Nimbic {

using SoundBytes = std::shared_ptr<const std::vector<unsigned char>>;

}  // namespace Nimbic
