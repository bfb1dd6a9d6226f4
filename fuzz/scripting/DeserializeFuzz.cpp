// Deserialize on arbitrary bytes: it must neither crash nor raise, whatever it returns encodes
// again, and that encoding decodes to a value of the same encoded length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include "scripting/Serializer.h"
#include "scripting/StandardLibraries.h"

namespace {

using Nimbic::kSerializedDepthLimit;
using Nimbic::kSerializedSizeLimit;

lua_State* State() {
  static lua_State* L = [] {
    lua_State* state = Nimbic::NewScriptState();
    luaL_openlibs(state);
    Nimbic::OpenSerializer(state);
    return state;
  }();
  return L;
}

// Serialize(Deserialize(bytes)) left on the stack; its status.
int Reencode(lua_State* L, const char* bytes, std::size_t size) {
  lua_pushcfunction(L, &Nimbic::Serialize);
  lua_pushcfunction(L, &Nimbic::Deserialize);
  lua_pushlstring(L, bytes, size);
  if (lua_pcall(L, 1, 1, 0) != 0) std::abort();  // Deserialize must never raise
  return lua_pcall(L, 1, 1, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lua_State* L = State();
  lua_settop(L, 0);
  if (Reencode(L, reinterpret_cast<const char*>(data), size) != 0) {
    // Only tables cut short near the limit may grow past it: each gains its end byte.
    if (size + kSerializedDepthLimit <= kSerializedSizeLimit) std::abort();
    lua_settop(L, 0);
    return 0;
  }
  std::size_t length = 0;
  const char* encoded = lua_tolstring(L, -1, &length);
  if (length > size + kSerializedDepthLimit + 1) std::abort();
  if (Reencode(L, encoded, length) != 0) std::abort();
  std::size_t again = 0;
  lua_tolstring(L, -1, &again);
  if (again != length) std::abort();
  lua_settop(L, 0);
  return 0;
}
