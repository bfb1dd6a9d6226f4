#pragma once
// Fonts of the device layer: a face found by name, drawn at one pixel height into rectangles
// of the bound colour target. Scripts pass the Direct3D text-format bits, so those are the
// codes kept here.
#include <cstdint>
#include <string_view>

#include "gfx/DeviceTypes.h"

namespace Nimbic::gfx {

enum TextFormat : uint32_t {
  TextTop = 0x0,
  TextLeft = 0x0,
  TextCenter = 0x1,
  TextRight = 0x2,
  TextVCenter = 0x4,
  TextBottom = 0x8,
  TextWordBreak = 0x10,
  TextSingleLine = 0x20,
  TextNoClip = 0x100,
  // Lays the text out and reports its height without drawing it.
  TextCalcRect = 0x400,
};

// A rectangle in pixels of the target, top-left origin; right and bottom are exclusive.
struct TextRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const TextRect&) const = default;
};

// What a font is asked for, in the shape of the platform's font description record.
struct FontDescription {
  static constexpr std::size_t kFaceNameSize = 32;

  // Positive: the cell height (ascent plus descent) in pixels; negative: the character height.
  int32_t height = 0;
  uint32_t width = 0;
  // 0 is the face's regular weight; 700 and above is bold.
  uint32_t weight = 0;
  uint32_t mipLevels = 0;
  bool italic = false;
  uint8_t charSet = 1;
  uint8_t outputPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  // Always NUL-terminated: SetFaceName cuts a longer name.
  char faceName[kFaceNameSize] = {};

  // Copies at most kFaceNameSize - 1 bytes of name: face names come from scripts, and the
  // record's field has a fixed size.
  void SetFaceName(std::string_view name);
  bool operator<(const FontDescription& other) const;
  bool operator==(const FontDescription& other) const;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const FontDescription& GetDescription() const = 0;
  // Draws UTF-8 text (bytes that are not UTF-8 are read as Latin-1) into rect with the format
  // bits and a packed ARGB colour; without TextNoClip nothing is drawn outside rect. Returns
  // the height of the laid-out text in pixels, 0 when nothing could be drawn.
  virtual int DrawText(std::string_view text, const TextRect& rect, uint32_t format, uint32_t color) = 0;
  // The pixels the text covers when drawn into rect with format (alignment included).
  virtual TextRect MeasureText(std::string_view text, const TextRect& rect, uint32_t format) = 0;
  // Device-pool resources are dropped on a lost device and made again on reset.
  virtual Result OnLostDevice() = 0;
  virtual Result OnResetDevice() = 0;
};

}  // namespace Nimbic::gfx
