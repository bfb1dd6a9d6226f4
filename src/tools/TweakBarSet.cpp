/*
 * Owns each bar through a unique_ptr in a vector, so a reference or pointer from NewBar or Find
 * stays valid while other bars are added or deleted, until that bar itself is deleted. Define
 * parses a definition and then routes every assignment either to the bar or to one of its lines.
 */
#include "tools/TweakBarSet.h"

#include <algorithm>

#include "tools/TweakDefinition.h"

namespace Nimbic {

TweakBar& TweakBarSet::NewBar(const std::string& name) {
  // A duplicate name gets the existing bar back, so bar names stay unique.
  if (TweakBar* existing = Find(name)) return *existing;
  mBars.push_back(std::make_unique<TweakBar>(name));
  return *mBars.back();
}

bool TweakBarSet::DeleteBar(const std::string& name) {
  const auto found =
      std::find_if(mBars.begin(), mBars.end(), [&](const std::unique_ptr<TweakBar>& b) { return b->GetName() == name; });
  if (found == mBars.end()) return false;
  mBars.erase(found);
  return true;
}

TweakBar* TweakBarSet::Find(const std::string& name) {
  for (const auto& bar : mBars) {
    if (bar->GetName() == name) return bar.get();
  }
  return nullptr;
}

bool TweakBarSet::Define(const std::string& text) {
  TweakDefinition definition;
  if (!TweakDefinition::Parse(text, definition)) return false;
  TweakBar* bar = Find(definition.bar);
  if (!bar) return false;
  TweakItem* item = nullptr;
  if (!definition.variable.empty()) {
    item = bar->Find(definition.variable);
    if (!item) return false;
  }
  for (const auto& [key, value] : definition.assignments) {
    if (!(item ? item->SetProperty(key, value) : bar->SetProperty(key, value))) return false;
  }
  return true;
}

void TweakBarSet::SetWindowSize(int width, int height) {
  mWindowWidth = width;
  mWindowHeight = height;
}

}  // namespace Nimbic
