/*
 * Records named probes, each a region, a kind and a colour rule, and tests them all against one
 * frame in Check. Check scans each probe's pixels and counts passes and failures. It paints a diff
 * copy of the frame: dimmed to a third, passing pixels blended with the rule's shown colour,
 * failing ones magenta. It returns one line per failed probe, and only then writes the frame and
 * the diff as PNGs named from outputStem.
 */
#include "ScreenProbes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace Nimbic::testing {
namespace {

// Pixels are packed RGBA rows of width four-byte pixels; x and y are not checked, so callers keep
// them inside the image.
Colour At(const gfx::Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// Alpha is forced to 255 so painted pixels are opaque in the diff; channels are truncated to
// uint8_t, so values must lie in 0..255.
void Put(gfx::Image& image, int x, int y, Colour c) {
  uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  p[0] = static_cast<uint8_t>(c.r);
  p[1] = static_cast<uint8_t>(c.g);
  p[2] = static_cast<uint8_t>(c.b);
  p[3] = 255;
}

std::string Text(Colour c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Clamping keeps every scan inside the image; a rectangle wholly off the frame ends with left ≥
// right or top ≥ bottom, so nothing is scanned.
PixelRect Clipped(PixelRect r, const gfx::Image& image) {
  return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, static_cast<int>(image.width)),
          std::min(r.bottom, static_cast<int>(image.height))};
}

}  // namespace

ColourRule Near(Colour colour, int tolerance) {
  return {"within " + std::to_string(tolerance) + " of " + Text(colour), colour, [colour, tolerance](Colour c) {
            return std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                   std::abs(c.b - colour.b) <= tolerance;
          }};
}

ColourRule HueOf(Colour colour) {
  return {"the hue of " + Text(colour), colour, [colour](Colour c) {
            const float brightest = static_cast<float>(std::max({c.r, c.g, c.b}));
            const float expected = static_cast<float>(std::max({colour.r, colour.g, colour.b}));
            // Pixels darker than 40 fail, and a black expected colour never passes. For example,
            // expected (200, 100, 0) has ratios 1, 0.5, 0; actual (100, 55, 5) has 1, 0.55, 0.05,
            // all within 0.15, so it passes.
            if (brightest < 40 || expected <= 0) return false;
            const auto close = [&](int actual, int wanted) {
              return std::abs(actual / brightest - wanted / expected) <= 0.15f;
            };
            return close(c.r, colour.r) && close(c.g, colour.g) && close(c.b, colour.b);
          }};
}

ColourRule Not(const ColourRule& rule) {
  // The shown colour is inverted so the negated rule tints the diff differently from the rule it
  // wraps.
  const Colour shown{255 - rule.shown.r, 255 - rule.shown.g, 255 - rule.shown.b};
  return {"not " + rule.what, shown, [passes = rule.passes](Colour c) { return !passes(c); }};
}

// Around(10, 10, 2) gives [8, 13) × [8, 13), a 5 × 5 square.
PixelRect Around(int x, int y, int half) { return {x - half, y - half, x + half + 1, y + half + 1}; }

void ScreenProbes::All(const std::string& name, PixelRect region, ColourRule rule) {
  mProbes.push_back({name, Kind::kAll, region, 0, std::move(rule)});
}

void ScreenProbes::AtLeast(const std::string& name, PixelRect region, int count, ColourRule rule) {
  mProbes.push_back({name, Kind::kAtLeast, region, count, std::move(rule)});
}

void ScreenProbes::AllOutside(const std::string& name, PixelRect region, ColourRule rule) {
  mProbes.push_back({name, Kind::kAllOutside, region, 0, std::move(rule)});
}

std::string ScreenProbes::Check(const gfx::Image& frame, const std::string& outputStem) const {
  gfx::Image diff = frame;
  // Dims RGB to a third and leaves alpha, so tints and magenta stand out.
  for (std::size_t i = 0; i < diff.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) diff.rgba[i + c] = static_cast<uint8_t>(diff.rgba[i + c] / 3);
  }
  std::ostringstream failures;
  for (const Probe& probe : mProbes) {
    const PixelRect whole{0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height)};
    // AllOutside scans the whole frame and skips the region pixel by pixel in the loop.
    const PixelRect scanned = Clipped(probe.kind == Kind::kAllOutside ? whole : probe.region, frame);
    int passing = 0, failing = 0;
    Colour firstFailure;
    int failX = -1, failY = -1;
    for (int y = scanned.top; y < scanned.bottom; ++y) {
      for (int x = scanned.left; x < scanned.right; ++x) {
        if (probe.kind == Kind::kAllOutside && probe.region.Contains(x, y)) continue;
        const Colour actual = At(frame, x, y);
        if (probe.rule.passes(actual)) {
          ++passing;
          // Passing pixels of AllOutside stay dimmed, so only its failures show.
          if (probe.kind != Kind::kAllOutside) {
            const Colour tint = probe.rule.shown;
            Put(diff, x, y, {(actual.r + tint.r) / 2, (actual.g + tint.g) / 2, (actual.b + tint.b) / 2});
          }
          continue;
        }
        if (failing++ == 0) {
          firstFailure = actual;
          failX = x;
          failY = y;
        }
        // AtLeast failures are painted only once the whole probe has failed.
        if (probe.kind != Kind::kAtLeast) Put(diff, x, y, {255, 0, 255});
      }
    }
    // For All and AllOutside, an empty scan also fails, so a probe lying off the frame cannot pass
    // with no pixels.
    const bool failed = probe.kind == Kind::kAtLeast ? passing < probe.count : failing > 0 || passing == 0;
    if (!failed) continue;
    failures << "  " << probe.name << ": expected " << probe.rule.what;
    if (probe.kind == Kind::kAtLeast) {
      failures << " in at least " << probe.count << " pixels, found " << passing;
      for (int y = scanned.top; y < scanned.bottom; ++y) {
        for (int x = scanned.left; x < scanned.right; ++x) {
          if (!probe.rule.passes(At(frame, x, y))) Put(diff, x, y, {255, 0, 255});
        }
      }
    } else if (failing > 0) {
      failures << ", " << failing << " pixels are not, the first " << Text(firstFailure) << " at (" << failX << ", "
               << failY << ")";
    } else {
      failures << ", but the region lies outside the frame";
    }
    failures << " [region x " << probe.region.left << ".." << probe.region.right << ", y " << probe.region.top << ".."
             << probe.region.bottom << "]\n";
  }
  std::string text = failures.str();
  if (text.empty()) return text;
  // The output directory is made first so both PNG writes have somewhere to go.
  std::filesystem::create_directories(std::filesystem::path(outputStem).parent_path());
  std::string error;
  gfx::WritePng(outputStem + "_actual.png", frame, error);
  gfx::WritePng(outputStem + "_diff.png", diff, error);
  return text + "  see " + outputStem + "_actual.png and " + outputStem + "_diff.png\n";
}

}  // namespace Nimbic::testing
