/*
 * Keeps typed values in the fixed 64-byte mValue, and texture names or raw bytes in mData. The
 * type set by the last setter decides, through IsInline, which of the two GetData and GetSize
 * report.
 */
#include "graphics/effects/Constant.h"

#include <cstring>

namespace Nimbic {

void Constant::SetInline(uint32_t type, const void* value, uint32_t size) {
  // Zeroing first means a float set after a matrix leaves no old bytes in mValue; mData is emptied
  // as well.
  std::memset(mValue, 0, sizeof mValue);
  std::memcpy(mValue, value, size);
  mInlineSize = size;
  mData.clear();
  mPad = false;
  mType = type;
}

void Constant::SetMatrix(const Matrix& value) { SetInline(TypeMatrix, value.m, sizeof value.m); }
void Constant::SetVector2(const Vector2& value) {
  const float v[2] = {value.x, value.y};
  SetInline(TypeVector2, v, sizeof v);
}
void Constant::SetVector3(const Vector3& value) {
  const float v[3] = {value.x, value.y, value.z};
  SetInline(TypeVector3, v, sizeof v);
}
void Constant::SetVector4(const Vector4& value) {
  const float v[4] = {value.x, value.y, value.z, value.w};
  SetInline(TypeVector4, v, sizeof v);
}
void Constant::SetFloat(float value) { SetInline(TypeFloat, &value, sizeof value); }
void Constant::SetBool(bool value) {
  const int32_t widened = value ? 1 : 0;
  SetInline(TypeBool, &widened, sizeof widened);
}
void Constant::SetInteger(int value) {
  const int32_t v = value;
  SetInline(TypeInteger, &v, sizeof v);
}

void Constant::SetTexture(const std::string& textureName) {
  mData.assign(textureName.begin(), textureName.end());
  // The terminating zero lets GetTextureName read the bytes as a C string, and GetSize counts it,
  // so "sky" gives 4 bytes.
  mData.push_back(0);
  mPad = false;
  mType = TypeTexture;
}

void Constant::SetRaw(const void* data, std::size_t size, bool pad) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  mData.assign(bytes, bytes + size);
  mPad = pad;
  mType = pad ? TypePaddedRaw : TypeRaw;
}

// A Constant that was never set reports TypeMatrix and hands out its 64 zero bytes.
bool Constant::IsInline() const { return mType != TypeTexture && mType != TypeRaw && mType != TypePaddedRaw; }

const uint8_t* Constant::GetData() const { return IsInline() ? mValue : mData.data(); }

uint32_t Constant::GetSize() const { return IsInline() ? mInlineSize : static_cast<uint32_t>(mData.size()); }

std::string Constant::GetTextureName() const {
  if (mType != TypeTexture || mData.empty()) return "";
  return std::string(reinterpret_cast<const char*>(mData.data()));
}

}  // namespace Nimbic
