/*
 * Gives FontDescription a fixed-size face name, plus ordering and equality over all its fields
 * compared as one tuple.
 */
#include "gfx/Font.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace Nimbic::gfx {
namespace {

auto KeyOf(const FontDescription& d) {
  return std::make_tuple(d.height, d.width, d.weight, d.mipLevels, d.italic, d.charSet, d.outputPrecision, d.quality,
                         d.pitchAndFamily, std::string_view(d.faceName));
}

}  // namespace

void FontDescription::SetFaceName(std::string_view name) {
  // Longer names are cut to kFaceNameSize - 1 bytes and the rest is zeroed, so the name stays
  // null-terminated for KeyOf's string_view.
  const std::size_t length = std::min(name.size(), kFaceNameSize - 1);
  std::memset(faceName, 0, sizeof faceName);
  std::memcpy(faceName, name.data(), length);
}

bool FontDescription::operator<(const FontDescription& other) const { return KeyOf(*this) < KeyOf(other); }

bool FontDescription::operator==(const FontDescription& other) const { return KeyOf(*this) == KeyOf(other); }

}  // namespace Nimbic::gfx
