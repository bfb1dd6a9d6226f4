/*
 * Maps the names and numbers that effect files use for render and sampler states onto their codes.
 * Each value kind has a small table of name/value pairs that is searched without regard to case.
 * ParseRenderState finds a state's row in kRenderStateInfo and lets ParseValue check the value
 * against that row's table. ParseSamplerState uses its own table of member pointers into
 * SamplerStates. Numbers are read by ParseUnsigned, in decimal or 0x hex.
 */
#include "gfx/EffectStates.h"

#include <cctype>
#include <charconv>

namespace Nimbic::gfx {
namespace {

struct NamedValue {
  const char* name;
  uint32_t value;
};

// A linear search where the first case-insensitive match wins, so "linear" finds Linear.
template <std::size_t N>
bool FindValue(const NamedValue (&table)[N], std::string_view name, uint32_t& value) {
  for (const NamedValue& entry : table) {
    if (EqualsIgnoringCase(name, entry.name)) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

// The whole text must parse: "0x1F" gives 31, while "12a" and "-1" fail. A bare "0x" stays decimal
// and fails on the x.
bool ParseUnsigned(std::string_view text, uint32_t& value) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

constexpr NamedValue kBools[] = {{"true", 1}, {"false", 0}};
constexpr NamedValue kCompares[] = {
    {"Never", CompareNever},
    {"Less", CompareLess},
    {"Equal", CompareEqual},
    {"LessEqual", CompareLessEqual},
    {"Greater", CompareGreater},
    {"NotEqual", CompareNotEqual},
    {"GreaterEqual", CompareGreaterEqual},
    {"Always", CompareAlways},
};
constexpr NamedValue kCulls[] = {{"None", CullNone}, {"CW", CullClockwise}, {"CCW", CullCounterClockwise}};
constexpr NamedValue kFills[] = {{"Point", FillPoint}, {"Wireframe", FillWireframe}, {"Solid", FillSolid}};
constexpr NamedValue kBlends[] = {
    {"Zero", BlendZero},           {"One", BlendOne},
    {"SrcColor", BlendSrcColor},   {"InvSrcColor", BlendInvSrcColor},
    {"SrcAlpha", BlendSrcAlpha},   {"InvSrcAlpha", BlendInvSrcAlpha},
    {"DestAlpha", BlendDestAlpha}, {"InvDestAlpha", BlendInvDestAlpha},
    {"DestColor", BlendDestColor}, {"InvDestColor", BlendInvDestColor},
};
constexpr NamedValue kBlendOps[] = {
    {"Add", BlendOpAdd}, {"Subtract", BlendOpSubtract}, {"RevSubtract", BlendOpRevSubtract},
    {"Min", BlendOpMin}, {"Max", BlendOpMax},
};
constexpr NamedValue kFilters[] = {
    {"None", FilterNone}, {"Point", FilterPoint}, {"Linear", FilterLinear}, {"Anisotropic", FilterAnisotropic}};
constexpr NamedValue kAddresses[] = {
    {"Wrap", AddressWrap},     {"Mirror", AddressMirror},         {"Clamp", AddressClamp},
    {"Border", AddressBorder}, {"MirrorOnce", AddressMirrorOnce},
};

// Selects the table a render state's value is checked against, or for Mask the 0..15 rule.
enum class ValueKind { Bool, Compare, Cull, Fill, Blend, BlendOp, Mask };

// One row per supported render state: its effect-file name, its code, its value kind and the value
// DefaultRenderState reports.
struct RenderStateInfo {
  const char* name;
  uint32_t state;
  ValueKind kind;
  uint32_t defaultValue;
};

constexpr RenderStateInfo kRenderStateInfo[] = {
    {"ZEnable", RenderStateZEnable, ValueKind::Bool, 1},
    {"FillMode", RenderStateFillMode, ValueKind::Fill, FillSolid},
    {"ZWriteEnable", RenderStateZWriteEnable, ValueKind::Bool, 1},
    {"SrcBlend", RenderStateSrcBlend, ValueKind::Blend, BlendOne},
    {"DestBlend", RenderStateDestBlend, ValueKind::Blend, BlendZero},
    {"CullMode", RenderStateCullMode, ValueKind::Cull, CullCounterClockwise},
    {"ZFunc", RenderStateZFunc, ValueKind::Compare, CompareLessEqual},
    {"AlphaBlendEnable", RenderStateAlphaBlendEnable, ValueKind::Bool, 0},
    {"ColorWriteEnable", RenderStateColorWriteEnable, ValueKind::Mask, 0xF},
    {"BlendOp", RenderStateBlendOp, ValueKind::BlendOp, BlendOpAdd},
};

// Names are tried first. A number passes only when it equals a table value, so for a Compare state
// "4" gives CompareLessEqual while "9" fails.
template <std::size_t N>
bool FindNameOrNumber(const NamedValue (&table)[N], std::string_view text, uint32_t& value) {
  if (FindValue(table, text, value)) return true;
  uint32_t number = 0;
  if (!ParseUnsigned(text, number)) return false;
  for (const NamedValue& entry : table) {
    if (entry.value == number) {
      value = number;
      return true;
    }
  }
  return false;
}

// Numbers are accepted only where they mean one of the named values.
bool ParseValue(ValueKind kind, std::string_view text, uint32_t& value) {
  switch (kind) {
    case ValueKind::Bool: return FindNameOrNumber(kBools, text, value);
    case ValueKind::Compare: return FindNameOrNumber(kCompares, text, value);
    case ValueKind::Cull: return FindNameOrNumber(kCulls, text, value);
    case ValueKind::Fill: return FindNameOrNumber(kFills, text, value);
    case ValueKind::Blend: return FindNameOrNumber(kBlends, text, value);
    case ValueKind::BlendOp: return FindNameOrNumber(kBlendOps, text, value);
    // The mask has four bits, so 0 to 15 pass and 16 fails.
    case ValueKind::Mask: return ParseUnsigned(text, value) && value <= 0xF;
  }
  // Reached only for a kind outside the enum.
  return false;
}

}  // namespace

// Strings of different length fail at once. The unsigned char cast keeps tolower defined for bytes
// above 127.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Returns 0 for a code that is not in kRenderStateInfo.
uint32_t DefaultRenderState(uint32_t state) {
  for (const RenderStateInfo& info : kRenderStateInfo) {
    if (info.state == state) return info.defaultValue;
  }
  return 0;
}

bool ParseRenderState(std::string_view name, std::string_view value, RenderStateValue& result, std::string& error) {
  for (const RenderStateInfo& info : kRenderStateInfo) {
    if (!EqualsIgnoringCase(name, info.name)) continue;
    // state is written before the value is checked, so on failure result holds the new state with
    // its old value.
    result.state = info.state;
    if (ParseValue(info.kind, value, result.value)) return true;
    error = "invalid value '" + std::string(value) + "' for render state '" + info.name + "'";
    return false;
  }
  error = "unknown render state '" + std::string(name) + "'";
  return false;
}

// Each row binds a state name to a SamplerStates member through a pointer to member. Filters and
// addresses take only names; BorderColor and MaxAnisotropy, which have no name table, take only
// unsigned numbers.
bool ParseSamplerState(std::string_view name, std::string_view value, SamplerStates& states, std::string& error) {
  struct SamplerStateInfo {
    const char* name;
    uint32_t SamplerStates::*field;
    bool numeric;
    const NamedValue* names;
    std::size_t nameCount;
  };
  static const SamplerStateInfo kInfo[] = {
      {"MinFilter", &SamplerStates::minFilter, false, kFilters, std::size(kFilters)},
      {"MagFilter", &SamplerStates::magFilter, false, kFilters, std::size(kFilters)},
      {"MipFilter", &SamplerStates::mipFilter, false, kFilters, std::size(kFilters)},
      {"AddressU", &SamplerStates::addressU, false, kAddresses, std::size(kAddresses)},
      {"AddressV", &SamplerStates::addressV, false, kAddresses, std::size(kAddresses)},
      {"AddressW", &SamplerStates::addressW, false, kAddresses, std::size(kAddresses)},
      {"BorderColor", &SamplerStates::borderColor, true, nullptr, 0},
      {"MaxAnisotropy", &SamplerStates::maxAnisotropy, true, nullptr, 0},
  };
  for (const SamplerStateInfo& info : kInfo) {
    if (!EqualsIgnoringCase(name, info.name)) continue;
    uint32_t& field = states.*info.field;
    for (std::size_t i = 0; i < info.nameCount; ++i) {
      if (EqualsIgnoringCase(value, info.names[i].name)) {
        field = info.names[i].value;
        return true;
      }
    }
    // from_chars leaves field untouched when it fails, so a rejected value does not change the
    // state.
    if (info.numeric && ParseUnsigned(value, field)) return true;
    error = "invalid value '" + std::string(value) + "' for sampler state '" + info.name + "'";
    return false;
  }
  error = "unknown sampler state '" + std::string(name) + "'";
  return false;
}

}  // namespace Nimbic::gfx
