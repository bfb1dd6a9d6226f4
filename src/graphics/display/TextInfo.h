#pragma once
// Text on screen: a rectangle in screen fractions (origin top-left), a face and a size as a
// fraction of the back-buffer height, the text-format bits and a packed ARGB colour. Drawn
// with the manager's cached font of that face and pixel height.
#include <cstdint>
#include <string>

#include "graphics/display/DisplayComponent.h"

namespace Nimbic {

class TextInfo : public DisplayComponent {
 public:
  // Alignment codes of AlignHorizontal and AlignVertical: one numbering for both.
  enum AlignmentCode : int { AlignTop = 0, AlignBottom = 1, AlignLeft = 2, AlignRight = 3, AlignCentre = 4 };

  explicit TextInfo(Object* parent);

  void Draw(float timeStep, bool keepLast) override;

  void SetRectangle(float left, float right, float top, float bottom);
  void SetPositionAndDimensions(float x, float y, float width, float height);
  // Moves the rectangle so that it is centred on (x, y), keeping its size.
  void SetCenter(float x, float y);
  void SetText(const std::string& text) { mText = text; }
  void SetFont(const std::string& face) { mFace = face; }
  void SetSize(float fraction) { mSize = fraction; }
  void SetColor(unsigned color) { mColor = color; }
  void WordWrap(bool wrap);
  void SingleLineMode(bool single);
  void AlignHorizontal(int code);
  void AlignVertical(int code);
  void AllowClipping(bool clip);
  void SetZOrder(int layer) { SetLayer(layer); }
  int GetZOrder() const { return GetLayer(); }
  void PreserveAspectRatio(bool preserve) { mPreserveAspectRatio = preserve; }

  uint32_t GetFormat() const { return mFormat; }

 private:
  void SetFormatBits(uint32_t bits, bool set);

  bool mPreserveAspectRatio = false;
  std::string mText;
  std::string mFace = "Arial";
  float mSize = 0.05f;
  uint32_t mFormat = 5;  // centred horizontally and vertically
  float mLeft = 0.0f, mRight = 1.0f, mTop = 0.0f, mBottom = 1.0f;
  uint32_t mColor = 0xFF000000u;
};

}  // namespace Nimbic
