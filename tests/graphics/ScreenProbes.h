#pragma once
// Checks regions of a saved frame against colour rules and, when one fails, leaves the frame and
// a picture of what was expected where beside the test's output, so a developer can look.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/PngFile.h"

namespace Nimbic::testing {

struct Colour {
  int r = 0, g = 0, b = 0;
};

// A rule one pixel passes or fails, with the colour it stands for in the diff picture.
struct ColourRule {
  std::string what;
  Colour shown;
  std::function<bool(Colour)> passes;
};

// Within tolerance of colour in every channel.
ColourRule Near(Colour colour, int tolerance);
// Of colour's hue at any brightness of at least 40 (a lit surface): each channel divided by the
// brightest is within 0.15 of colour's.
ColourRule HueOf(Colour colour);
ColourRule Not(const ColourRule& rule);

// Pixel rectangle [left, right) × [top, bottom).
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A square of side 2 × half + 1 centred on (x, y).
PixelRect Around(int x, int y, int half);

class ScreenProbes {
 public:
  // Every pixel of the region passes.
  void All(const std::string& name, PixelRect region, ColourRule rule);
  // At least count pixels of the region pass.
  void AtLeast(const std::string& name, PixelRect region, int count, ColourRule rule);
  // Every pixel of the whole frame outside the region passes.
  void AllOutside(const std::string& name, PixelRect region, ColourRule rule);

  // One line per failed probe; empty when all pass. On failure the frame and a diff picture
  // (the frame dimmed, probed pixels tinted with their expected colour, failing ones magenta)
  // are written as <outputStem>_actual.png and <outputStem>_diff.png, and the text names them.
  std::string Check(const gfx::Image& frame, const std::string& outputStem) const;

 private:
  enum class Kind { kAll, kAtLeast, kAllOutside };
  struct Probe {
    std::string name;
    Kind kind;
    PixelRect region;
    int count;
    ColourRule rule;
  };
  std::vector<Probe> mProbes;
};

}  // namespace Nimbic::testing
