#pragma once
// Every debug bar, by name in creation order: the retained model the debug UI draws. It knows
// nothing of drawing, so its rules are checked without a graphics device.
#include <memory>
#include <string>
#include <vector>

#include "tools/TweakBar.h"

namespace Nimbic {

class TweakBarSet {
 public:
  // An existing bar of that name is kept and returned.
  TweakBar& NewBar(const std::string& name);
  bool DeleteBar(const std::string& name);
  TweakBar* Find(const std::string& name);
  std::size_t Count() const { return mBars.size(); }
  TweakBar& At(std::size_t index) { return *mBars[index]; }

  // Applies a definition string to its bar or to one variable of it. False when the text does
  // not parse, its target does not exist, or an assignment is refused (earlier ones stay).
  bool Define(const std::string& text);

  void SetWindowSize(int width, int height);
  int GetWindowWidth() const { return mWindowWidth; }
  int GetWindowHeight() const { return mWindowHeight; }

  // Copies an engine string into a bar-owned string.
  static void CopyString(std::string& destination, const std::string& source) { destination = source; }

 private:
  std::vector<std::unique_ptr<TweakBar>> mBars;
  int mWindowWidth = 0;
  int mWindowHeight = 0;
};

}  // namespace Nimbic
