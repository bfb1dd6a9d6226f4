#include "gfx/TgaDecoder.h"

#include "gfx/BgraImage.h"

namespace Nimbic::gfx {
namespace {

uint32_t Little16(const uint8_t* p) { return p[0] | static_cast<uint32_t>(p[1]) << 8; }

struct Bgra {
  uint8_t b = 0, g = 0, r = 0, a = 255;
};

// 5 bits to 8, so that full intensity stays 255.
uint8_t Expand5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }

// One colour stored in `bytes` bytes (2: 5-5-5 with the attribute bit ignored, 3: BGR, 4: BGRA).
Bgra TrueColour(const uint8_t* p, uint32_t bytes) {
  Bgra c;
  if (bytes == 2) {
    const uint32_t v = Little16(p);
    c.r = Expand5((v >> 10) & 31), c.g = Expand5((v >> 5) & 31), c.b = Expand5(v & 31);
  } else {
    c.b = p[0], c.g = p[1], c.r = p[2];
    if (bytes == 4) c.a = p[3];
  }
  return c;
}

class TgaPixels {
 public:
  TgaPixels(const uint8_t* data, std::size_t size, std::string& error) : mData(data), mSize(size), mError(error) {
    const uint32_t idLength = data[0];
    mColourMapped = (data[2] & 7) == 1;
    mGrey = (data[2] & 7) == 3;
    mFirstEntry = Little16(data + 3);
    mMapLength = data[1] ? Little16(data + 5) : 0;
    mMapEntryBytes = (data[7] + 7) / 8;
    mPixelBytes = (data[16] + 7) / 8;
    mMap = data + 18 + idLength;
    mPosition = 18 + idLength + static_cast<std::size_t>(mMapLength) * (data[1] ? mMapEntryBytes : 0);
  }

  // The colour of one stored pixel value; false when it indexes outside the colour map.
  bool Colour(const uint8_t* p, Bgra& out) {
    if (mColourMapped) {
      const uint32_t index = p[0];
      if (index < mFirstEntry || index - mFirstEntry >= mMapLength) {
        mError = "TGA colour index " + std::to_string(index) + " lies outside its colour map";
        return false;
      }
      out = TrueColour(mMap + static_cast<std::size_t>(index - mFirstEntry) * mMapEntryBytes, mMapEntryBytes);
    } else if (mGrey) {
      out.b = out.g = out.r = p[0];
      out.a = mPixelBytes == 2 ? p[1] : 255;
    } else {
      out = TrueColour(p, mPixelBytes);
    }
    return true;
  }

  // The stored pixels in file order, run-length packets expanded, each handed to put(n, colour);
  // the check has made sure every packet lies inside the bytes.
  template <class Put>
  bool Read(uint64_t count, bool rle, Put put) {
    for (uint64_t done = 0; done < count;) {
      uint64_t run = count - done;
      bool repeat = false;
      if (rle) {
        const uint8_t packet = mData[mPosition++];
        run = (packet & 0x7Fu) + 1;
        repeat = (packet & 0x80) != 0;
      }
      for (uint64_t i = 0; i < run; ++i) {
        if (mPosition + mPixelBytes > mSize) {
          mError = "truncated TGA pixel data";
          return false;
        }
        Bgra colour;
        if (!Colour(mData + mPosition, colour)) return false;
        put(done + i, colour);
        if (!repeat || i + 1 == run) mPosition += mPixelBytes;
      }
      done += run;
    }
    return true;
  }

 private:
  const uint8_t* mData;
  std::size_t mSize;
  std::string& mError;
  bool mColourMapped = false, mGrey = false;
  uint32_t mFirstEntry = 0, mMapLength = 0, mMapEntryBytes = 0, mPixelBytes = 0;
  const uint8_t* mMap = nullptr;
  std::size_t mPosition = 0;
};

}  // namespace

bool DecodeTga(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error) {
  const uint32_t width = Little16(data + 12), height = Little16(data + 14);
  const uint8_t descriptor = data[17];
  const bool rle = (data[2] & 8) != 0;
  // Stored bottom row first unless the descriptor says top first; right to left when it says so.
  const bool topFirst = (descriptor & 0x20) != 0, rightFirst = (descriptor & 0x10) != 0;
  ShapeBgraImage(image, width, height);
  uint8_t* pixels = image.bytes.data();
  auto put = [&](uint64_t n, const Bgra& c) {
    const uint64_t row = n / width, column = n % width;
    const uint64_t y = topFirst ? row : height - 1 - row;
    const uint64_t x = rightFirst ? width - 1 - column : column;
    uint8_t* p = pixels + (y * width + x) * 4;
    p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
  };
  TgaPixels reader(data, size, error);
  if (reader.Read(static_cast<uint64_t>(width) * height, rle, put)) return true;
  image = TextureImage();
  return false;
}

}  // namespace Nimbic::gfx
