#pragma once
// The value types a debug bar variable can have, the plain structures behind the compound ones,
// and the table that turns the type names other managers pass into those types.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Nimbic {

enum class TweakType {
  Bool, Char, Color32, Color3f, Color4f, Dir3d, Dir3f, Double, Float,
  Int16, Int32, Int8, Quat4d, Quat4f, String, Uint16, Uint32, Uint8,
};

struct TweakColor32 { uint32_t argb = 0; };
struct TweakColor3f { float r = 0, g = 0, b = 0; };
struct TweakColor4f { float r = 0, g = 0, b = 0, a = 0; };
struct TweakDir3f { float x = 0, y = 0, z = 0; };
struct TweakDir3d { double x = 0, y = 0, z = 0; };
struct TweakQuat4f { float x = 0, y = 0, z = 0, w = 1; };
struct TweakQuat4d { double x = 0, y = 0, z = 0, w = 1; };

// Bytes a value of type occupies behind a variable's pointer (strings: one std::string).
std::size_t TweakTypeSize(TweakType type);

// Type name ("float", "string", ...) to type; filled with every name the debug UI accepts.
class TweakTypeTable {
 public:
  TweakTypeTable();
  // False, and type unchanged, for a name that is not in the table.
  bool Find(const std::string& name, TweakType& type) const;
  const std::map<std::string, TweakType>& Entries() const { return mTypes; }

 private:
  std::map<std::string, TweakType> mTypes;
};

// The type name of a C++ value type, so callers never spell a name that disagrees with the
// pointer they pass. Only the types of the table have one.
template <class T>
struct TweakTypeOf;

#define NIMBIC_TWEAK_TYPE(cpp, text) \
  template <>                        \
  struct TweakTypeOf<cpp> {          \
    static constexpr const char* kName = text; \
  }
NIMBIC_TWEAK_TYPE(bool, "bool");
NIMBIC_TWEAK_TYPE(char, "char");
NIMBIC_TWEAK_TYPE(TweakColor32, "color32");
NIMBIC_TWEAK_TYPE(TweakColor3f, "color3f");
NIMBIC_TWEAK_TYPE(TweakColor4f, "color4f");
NIMBIC_TWEAK_TYPE(TweakDir3d, "dir3d");
NIMBIC_TWEAK_TYPE(TweakDir3f, "dir3f");
NIMBIC_TWEAK_TYPE(double, "double");
NIMBIC_TWEAK_TYPE(float, "float");
NIMBIC_TWEAK_TYPE(int16_t, "int16");
NIMBIC_TWEAK_TYPE(int32_t, "int32");
NIMBIC_TWEAK_TYPE(int8_t, "int8");
NIMBIC_TWEAK_TYPE(TweakQuat4d, "quat4d");
NIMBIC_TWEAK_TYPE(TweakQuat4f, "quat4f");
NIMBIC_TWEAK_TYPE(std::string, "string");
NIMBIC_TWEAK_TYPE(uint16_t, "uint16");
NIMBIC_TWEAK_TYPE(uint32_t, "uint32");
NIMBIC_TWEAK_TYPE(uint8_t, "uint8");
#undef NIMBIC_TWEAK_TYPE

}  // namespace Nimbic
