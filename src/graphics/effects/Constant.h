#pragma once
// A value the engine or a script sets under a semantic name ("WORLD_MATRIX",
// "DIFFUSE_TEXTURE"); a shader takes it when it begins, if its size fits the parameter.
#include <cstdint>
#include <string>
#include <vector>

#include "math/MathTypes.h"

namespace Nimbic {

class Constant {
 public:
  enum Type : uint32_t {
    TypeMatrix = 0,
    TypeRaw = 1,
    TypeVector2 = 2,
    TypeVector3 = 3,
    TypeVector4 = 4,
    TypeFloat = 5,
    TypeBool = 6,
    TypeInteger = 7,
    TypeTexture = 8,
    TypePaddedRaw = 10,
  };

  void SetMatrix(const Matrix& value);
  void SetVector2(const Vector2& value);
  void SetVector3(const Vector3& value);
  void SetVector4(const Vector4& value);
  void SetFloat(float value);
  // Stored as a four-byte BOOL, the size of an effect's bool parameter.
  void SetBool(bool value);
  void SetInteger(int value);
  void SetTexture(const std::string& textureName);
  // Raw bytes; padded ones are zero-filled up to a larger parameter instead of being refused.
  void SetRaw(const void* data, std::size_t size, bool pad);

  uint32_t GetType() const { return mType; }
  bool IsPadded() const { return mPad; }
  // The bytes a parameter receives and their count (for a texture: its name with the zero).
  const uint8_t* GetData() const;
  uint32_t GetSize() const;
  std::string GetTextureName() const;

 private:
  void SetInline(uint32_t type, const void* value, uint32_t size);
  // Typed values live in mValue; texture names and raw bytes in mData.
  bool IsInline() const;

  uint8_t mValue[64] = {};
  std::vector<uint8_t> mData;
  bool mPad = false;
  uint32_t mType = TypeMatrix;
  uint32_t mInlineSize = 64;
};

}  // namespace Nimbic
