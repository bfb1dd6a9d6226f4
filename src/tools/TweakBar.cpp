/*
 * Holds one bar's properties, placement serial and items. SetProperty parses textual settings by
 * key, and Move and Resize change the placement and bump the serial that the presenter compares.
 * Items keep insertion order and unique names, and adding one marks the bar stale so that the next
 * draw reads all values once.
 */
#include "tools/TweakBar.h"

#include <algorithm>
#include <sstream>

namespace Nimbic {
namespace {

bool ParseBool(const std::string& text, bool& value) {
  // Only the exact words true, false, 1 and 0 are accepted; any other text fails and leaves value
  // unchanged.
  if (text == "true" || text == "1") {
    value = true;
  } else if (text == "false" || text == "0") {
    value = false;
  } else {
    return false;
  }
  return true;
}

// Exactly count integers separated by whitespace.
template <std::size_t N>
bool ParseInts(const std::string& text, int (&values)[N]) {
  // "10 20" fills two ints, but "10" or "10 20 30" fails because a value is missing or text is
  // left over. On failure some entries may already be written; callers then discard them.
  std::istringstream stream(text);
  for (int& value : values) {
    if (!(stream >> value)) return false;
  }
  std::string rest;
  return !(stream >> rest);
}

int ClampByte(int value) { return std::clamp(value, 0, 255); }

}  // namespace

bool TweakBar::SetProperty(const std::string& key, const std::string& value) {
  TweakBarProperties& p = mProperties;
  // Any text is accepted as a label, the empty one included, and hasLabel records that a label was
  // set.
  if (key == "label") {
    p.label = value;
    p.hasLabel = true;
    return true;
  }
  if (key == "visible") return ParseBool(value, p.visible);
  if (key == "movable") return ParseBool(value, p.movable);
  if (key == "resizable") return ParseBool(value, p.resizable);
  if (key == "iconifiable") return ParseBool(value, p.iconifiable);
  if (key == "fontresizable") return ParseBool(value, p.fontResizable);
  if (key == "alwaystop") return ParseBool(value, p.alwaysTop);
  if (key == "valueswidth") {
    if (value == "fit") {
      // "fit" is stored as 0, which the presenter takes as 55% of the row.
      p.valuesWidth = 0;
      return true;
    }
    int width[1];
    if (!ParseInts(value, width) || width[0] < 0) return false;
    p.valuesWidth = width[0];
    return true;
  }
  if (key == "alpha") {
    int alpha[1];
    if (!ParseInts(value, alpha)) return false;
    // Out-of-range numbers are clamped to 0..255, not rejected, so 300 becomes 255 and -5 becomes
    // 0.
    p.alpha = ClampByte(alpha[0]);
    return true;
  }
  if (key == "color") {
    int rgb[3];
    if (!ParseInts(value, rgb)) return false;
    p.red = static_cast<uint8_t>(ClampByte(rgb[0]));
    p.green = static_cast<uint8_t>(ClampByte(rgb[1]));
    p.blue = static_cast<uint8_t>(ClampByte(rgb[2]));
    return true;
  }
  if (key == "size") {
    int size[2];
    // Negative sizes are rejected, while positions may be negative.
    if (!ParseInts(value, size) || size[0] < 0 || size[1] < 0) return false;
    Resize(size[0], size[1]);
    return true;
  }
  if (key == "position") {
    int position[2];
    if (!ParseInts(value, position)) return false;
    Move(position[0], position[1]);
    return true;
  }
  // Unknown keys fail.
  return false;
}

void TweakBar::Move(int x, int y) {
  mProperties.x = x;
  mProperties.y = y;
  // Bumping the serial makes the next draw force this placement, even over a user's drag.
  ++mPlacementSerial;
}

void TweakBar::Resize(int width, int height) {
  mProperties.width = width;
  mProperties.height = height;
  ++mPlacementSerial;
}

bool TweakBar::Add(TweakItem item) {
  // A duplicate name is rejected, and the existing item is kept.
  if (Find(item.name)) return false;
  mItems.push_back(std::move(item));
  mStale = true;
  return true;
}

bool TweakBar::Remove(const std::string& name) {
  const auto found = std::find_if(mItems.begin(), mItems.end(), [&](const TweakItem& i) { return i.name == name; });
  if (found == mItems.end()) return false;
  // Removing an item does not mark the bar stale, and the remaining items keep their last read
  // values.
  mItems.erase(found);
  return true;
}

TweakItem* TweakBar::Find(const std::string& name) {
  for (TweakItem& item : mItems) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

void TweakBar::ReadValuesIfStale() {
  if (!mStale) return;
  mStale = false;
  for (TweakItem& item : mItems) item.Read();
}

}  // namespace Nimbic
