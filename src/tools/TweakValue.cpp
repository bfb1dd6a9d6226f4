/*
 * Copies a variable's value into and out of TweakValue's byte buffer or string, and turns it into
 * display text. Strings go through std::string assignment and every other type through memcpy of
 * TweakTypeSize bytes. Format reads the buffer in place as the stored type and joins its parts
 * with single spaces.
 */
#include "tools/TweakValue.h"

#include <cstring>
#include <sstream>

namespace Nimbic {
namespace {

template <class T>
const T& Read(const unsigned char* bytes) {
  // This reads in place from mBytes, which is declared alignas(8), so a double or a struct read
  // here starts on an 8-byte boundary.
  return *reinterpret_cast<const T*>(bytes);
}

template <class... T>
std::string Join(const T&... parts) {
  std::ostringstream text;
  const char* separator = "";
  ((text << separator << parts, separator = " "), ...);
  return text.str();
}

}  // namespace

void TweakValue::ReadFrom(const void* source) {
  // A null source leaves the held value untouched, and WriteTo does the same for a null
  // destination.
  if (!source) return;
  if (mType == TweakType::String) {
    mText = *static_cast<const std::string*>(source);
  } else {
    std::memcpy(mBytes, source, TweakTypeSize(mType));
  }
}

void TweakValue::WriteTo(void* destination) const {
  if (!destination) return;
  if (mType == TweakType::String) {
    *static_cast<std::string*>(destination) = mText;
  } else {
    std::memcpy(destination, mBytes, TweakTypeSize(mType));
  }
}

std::string TweakValue::Format() const {
  const unsigned char* b = mBytes;
  switch (mType) {
    case TweakType::Bool: return Read<bool>(b) ? "true" : "false";
    case TweakType::Char: return std::string(1, Read<char>(b));
    case TweakType::Color32: {
      const uint32_t argb = Read<TweakColor32>(b).argb;
      // The parts are shown as red, green, blue, then alpha, so 0x80FF0000 gives "255 0 0 128".
      return Join(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, argb >> 24);
    }
    case TweakType::Color3f: {
      const auto& c = Read<TweakColor3f>(b);
      return Join(c.r, c.g, c.b);
    }
    case TweakType::Color4f: {
      const auto& c = Read<TweakColor4f>(b);
      return Join(c.r, c.g, c.b, c.a);
    }
    case TweakType::Dir3d: {
      const auto& d = Read<TweakDir3d>(b);
      return Join(d.x, d.y, d.z);
    }
    case TweakType::Dir3f: {
      const auto& d = Read<TweakDir3f>(b);
      return Join(d.x, d.y, d.z);
    }
    case TweakType::Double: return Join(Read<double>(b));
    case TweakType::Float: return Join(Read<float>(b));
    case TweakType::Int16: return Join(Read<int16_t>(b));
    case TweakType::Int32: return Join(Read<int32_t>(b));
    case TweakType::Int8: return Join(static_cast<int>(Read<int8_t>(b)));
    case TweakType::Quat4d: {
      const auto& q = Read<TweakQuat4d>(b);
      return Join(q.x, q.y, q.z, q.w);
    }
    case TweakType::Quat4f: {
      const auto& q = Read<TweakQuat4f>(b);
      return Join(q.x, q.y, q.z, q.w);
    }
    case TweakType::String: return mText;
    case TweakType::Uint16: return Join(Read<uint16_t>(b));
    case TweakType::Uint32: return Join(Read<uint32_t>(b));
    case TweakType::Uint8: return Join(static_cast<unsigned>(Read<uint8_t>(b)));
  }
  return {};
}

}  // namespace Nimbic
