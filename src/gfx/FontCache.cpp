/*
 * Finds a font by description in an ordered map, or creates it on the device and stores it with a
 * use stamp; once the map holds kMostFonts, the entry with the smallest stamp is erased before the
 * new one is added.
 */
#include "gfx/FontCache.h"

#include <algorithm>

namespace Nimbic::gfx {

Result FontCache::Find(Device& device, const FontDescription& description, Font*& font) {
  font = nullptr;
  const auto found = mFonts.find(description);
  if (found != mFonts.end()) {
    found->second.lastUse = ++mUses;
    font = found->second.font.get();
    return kOk;
  }
  std::unique_ptr<Font> created;
  const Result result = device.CreateFont(description, created);
  // A success that yields no font still fails, as kFail.
  if (Failed(result) || !created) return Failed(result) ? result : kFail;
  if (mFonts.size() >= kMostFonts) {
    const auto oldest = std::min_element(mFonts.begin(), mFonts.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    mFonts.erase(oldest);
  }
  font = created.get();
  mFonts.emplace(description, Entry{std::move(created), ++mUses});
  return kOk;
}

void FontCache::OnLostDevice() {
  for (auto& [description, entry] : mFonts) entry.font->OnLostDevice();
}

void FontCache::OnResetDevice() {
  for (auto& [description, entry] : mFonts) entry.font->OnResetDevice();
}

}  // namespace Nimbic::gfx
