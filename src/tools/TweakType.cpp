/*
 * Maps each TweakType to the number of bytes copied behind a variable's pointer, and builds the
 * table that turns type names into types. The sizes come from sizeof of the plain structures, so
 * changing a structure changes how many bytes TweakValue copies into its fixed buffer.
 */
#include "tools/TweakType.h"

namespace Nimbic {

std::size_t TweakTypeSize(TweakType type) {
  switch (type) {
    // Strings report sizeof(std::string), but TweakValue copies them by assignment and never by
    // these bytes.
    case TweakType::Bool: return sizeof(bool);
    case TweakType::Char: return sizeof(char);
    case TweakType::Color32: return sizeof(TweakColor32);
    case TweakType::Color3f: return sizeof(TweakColor3f);
    case TweakType::Color4f: return sizeof(TweakColor4f);
    case TweakType::Dir3d: return sizeof(TweakDir3d);
    case TweakType::Dir3f: return sizeof(TweakDir3f);
    case TweakType::Double: return sizeof(double);
    case TweakType::Float: return sizeof(float);
    case TweakType::Int16: return sizeof(int16_t);
    case TweakType::Int32: return sizeof(int32_t);
    case TweakType::Int8: return sizeof(int8_t);
    case TweakType::Quat4d: return sizeof(TweakQuat4d);
    case TweakType::Quat4f: return sizeof(TweakQuat4f);
    case TweakType::String: return sizeof(std::string);
    case TweakType::Uint16: return sizeof(uint16_t);
    case TweakType::Uint32: return sizeof(uint32_t);
    case TweakType::Uint8: return sizeof(uint8_t);
  }
  // This is reached only for a value outside the enumeration, and a size of zero makes ReadFrom
  // and WriteTo copy nothing.
  return 0;
}

// The names are lowercase and std::map lookups match them exactly, so "Float" is not found.
TweakTypeTable::TweakTypeTable()
    : mTypes{{"bool", TweakType::Bool},     {"char", TweakType::Char},       {"color32", TweakType::Color32},
             {"color3f", TweakType::Color3f}, {"color4f", TweakType::Color4f}, {"dir3d", TweakType::Dir3d},
             {"dir3f", TweakType::Dir3f},   {"double", TweakType::Double},   {"float", TweakType::Float},
             {"int16", TweakType::Int16},   {"int32", TweakType::Int32},     {"int8", TweakType::Int8},
             {"quat4d", TweakType::Quat4d}, {"quat4f", TweakType::Quat4f},   {"string", TweakType::String},
             {"uint16", TweakType::Uint16}, {"uint32", TweakType::Uint32},   {"uint8", TweakType::Uint8}} {}

bool TweakTypeTable::Find(const std::string& name, TweakType& type) const {
  const auto found = mTypes.find(name);
  if (found == mTypes.end()) return false;
  type = found->second;
  return true;
}

}  // namespace Nimbic
