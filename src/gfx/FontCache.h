#pragma once
// Fonts by description, created on first use. The cache is bounded: a script that changes a
// text's size every frame would otherwise keep a font, and its glyph atlas, for every size it
// ever asked for. When full, the font used least recently is dropped.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "gfx/Device.h"

namespace Nimbic::gfx {

class FontCache {
 public:
  static constexpr std::size_t kMostFonts = 32;

  // The font of description, created on device when it is not cached; null with the device's
  // result when creation failed. The font stays valid until the next Find or Clear.
  Result Find(Device& device, const FontDescription& description, Font*& font);
  std::size_t GetSize() const { return mFonts.size(); }
  // Every cached font is told of a lost or reset device.
  void OnLostDevice();
  void OnResetDevice();
  void Clear() { mFonts.clear(); }

 private:
  struct Entry {
    std::unique_ptr<Font> font;
    uint64_t lastUse = 0;
  };
  std::map<FontDescription, Entry> mFonts;
  uint64_t mUses = 0;
};

}  // namespace Nimbic::gfx
