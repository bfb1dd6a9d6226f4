#pragma once
// The script table serializer: the globals Serialize and Deserialize turn a script value into
// the byte string game scripts send as network payload, and back. The bytes are a wire format
// shared with every peer; Deserialize must therefore survive any input.
#include <cstdint>

extern "C" {
#include <lua.h>
}

namespace Nimbic {

// No encoding is longer and no input is read past this: the work buffer of one call.
constexpr std::uint32_t kSerializedSizeLimit = 8192;
// Tables nested deeper than this are refused both ways, so whatever one peer encodes the
// other decodes, and a hostile payload cannot exhaust the C or script stack.
constexpr int kSerializedDepthLimit = 128;

// Registers the globals "Serialize" and "Deserialize".
void OpenSerializer(lua_State* L);

// Serialize(value) -> string. Refuses with a script error an encoding over the size limit, a
// cyclic table or tables nested too deep. A value that cannot be encoded inside a table is
// reported and its pair left out.
int Serialize(lua_State* L);

// Deserialize(string) -> value. Never raises for bad input: decoding stops at the first byte it
// cannot use and returns what was built so far; input over the size limit gives nil, as does
// input whose decoding would allocate more than 64 bytes of script memory per input byte.
int Deserialize(lua_State* L);

}  // namespace Nimbic
