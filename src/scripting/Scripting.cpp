/*
 * Opens and prepares one Lua state, then runs script files, strings and global functions in it for
 * the engine. The constructor stores this object in the registry for FromState, opens the
 * libraries, the class registry and the lifetime globals, and saves a traceback closure before
 * running the essentials scripts. Every run hands errors to ReportError, which formats them
 * through Report into the print callback. CallGlobal and CallAllInGlobal do their work inside
 * lua_cpcall, passing a stack CallRequest as light userdata; mStopCallAll, set by scripts through
 * StopCallAllInGlobal, ends a sweep early and is cleared once it returns.
 */
#include "scripting/Scripting.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

#include "engine/FilePath.h"
#include "engine/Log.h"
#include "scripting/ClassRegistry.h"
#include "scripting/EngineScriptInterface.h"
#include "scripting/GameModules.h"
#include "scripting/ObjectLifetime.h"
#include "scripting/Serializer.h"
#include "scripting/StandardLibraries.h"

namespace Nimbic {
namespace {

// vsnprintf in Report cuts longer messages to 4095 characters.
constexpr std::size_t kMessageBufferSize = 4096;
constexpr const char* kScriptEngineKey = "$script_engine$";
constexpr const char* kEssentials[] = {"Globals.lua", "Members.lua", "ClassUtility.lua", "Classes.lua"};

// Leaves a text for the error value at index on the stack top: error({}) and error(nil) are
// described instead of handing a null text to a format.
void PushErrorText(lua_State* L, int index) {
  // The value is copied first because lua_tostring turns a number into a string in place;
  // converting the original slot would change it.
  if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
    lua_pushvalue(L, index);
    lua_tostring(L, -1);
  } else {
    lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, index));
  }
}

// True for "EngineSetup.lua" itself or a path whose last component is exactly that:
// "cfg/EngineSetup.lua" matches, "MyEngineSetup.lua" does not.
bool IsEngineSetup(const std::string& path) {
  constexpr std::string_view kName = "EngineSetup.lua";
  return path.size() >= kName.size() && path.compare(path.size() - kName.size(), kName.size(), kName) == 0 &&
         (path.size() == kName.size() || path[path.size() - kName.size() - 1] == '/');
}

// Lives on the caller's stack and reaches the cpcall body as stack index 1.
struct CallRequest {
  Scripting* scripting;
  const char* name;
};

}  // namespace

Scripting::Scripting(Engine* owner, PrintCallback print, std::string scriptsDirectory)
    : mPrintCallback(print ? print : &LogScriptText), mOwner(owner) {
  mState = NewScriptState();
  // FromState, and so Panic, read this entry, so it is set before anything can raise an error.
  lua_pushlightuserdata(mState, this);
  lua_setfield(mState, LUA_REGISTRYINDEX, kScriptEngineKey);
  OpenStandardLibraries(mState);
  OpenGameModules(mState, scriptsDirectory);
  OpenSerializer(mState);
  lua_atpanic(mState, &Panic);
  mRegistry = std::make_unique<ClassRegistry>(*this, mState);
  Binding::OpenLifetimeGlobals(mState);

  // The traceback function is taken once: scripts may replace the debug table later.
  lua_getglobal(mState, "debug");
  lua_getfield(mState, -1, "traceback");
  lua_remove(mState, -2);
  // The original traceback becomes upvalue 1 of the handler, which stays in the registry under
  // mTracebackRef.
  lua_pushcclosure(mState, &TracebackHandler, 1);
  mTracebackRef = luaL_ref(mState, LUA_REGISTRYINDEX);

  // Runs after the handler exists, so errors in the essentials carry a traceback.
  for (const char* file : kEssentials) RunFile(scriptsDirectory + "essentials/" + file);

  BindClass<Scripting>("ScriptingEngineClass");
  BindMethod<Scripting>("Print", &Scripting::Print);
  BindMethod<Scripting>("StopCallAllInGlobal", &Scripting::StopCallAllInGlobal);
  AddGlobalReference<Scripting>("ScriptEngine", this);
}

std::unique_ptr<ScriptHost> Scripting::CreateFor(Engine& engine) {
  auto scripting = std::make_unique<Scripting>(&engine);
  BindEngineScriptInterface(*scripting, engine);
  return scripting;
}

Scripting::~Scripting() {
  lua_close(mState);
  mState = nullptr;
}

Scripting* Scripting::FromState(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kScriptEngineKey);
  auto* scripting = static_cast<Scripting*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return scripting;
}

const TypeRecord* Scripting::FindBoundType(const std::type_info& type) const { return mRegistry->FindBound(type); }

void Scripting::Print(const char* text) {
  if (mPrintCallback) mPrintCallback(text, mOwner);
}

void Scripting::Report(const char* format, ...) {
  char buffer[kMessageBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Print(buffer);
}

void Scripting::ReportError(lua_State* L, int index) {
  PushErrorText(L, index);
  Report("Lua: %s\n", lua_tostring(L, -1));
  lua_pop(L, 1);
}

// A load error is reported as it is; a run-time error carries a traceback, as per-frame errors do.
void Scripting::RunLoaded(int loadStatus) {
  if (loadStatus != 0) {
    ReportError(mState, -1);
  } else {
    // The handler goes below the loaded chunk: stack [chunk] becomes [handler, chunk], top is 2,
    // so errfunc is 1.
    lua_rawgeti(mState, LUA_REGISTRYINDEX, mTracebackRef);
    lua_insert(mState, -2);
    if (lua_pcall(mState, 0, LUA_MULTRET, lua_gettop(mState) - 1) != 0) ReportError(mState, -1);
  }
  // Cleared on both paths, so every run starts from an empty stack.
  lua_settop(mState, 0);
}

void Scripting::RunFile(const std::string& path) {
  const std::string resolved = ResolvePathCaseInsensitive(path);
  // The resolved name is recorded even when loading fails.
  mRunFiles.insert(resolved);
  RunLoaded(luaL_loadfile(mState, resolved.c_str()));
  // Settings that decide what the state offers are read once EngineSetup.lua has set them.
  if (IsEngineSetup(path)) ApplyFfiSetting(*this, mState);
}

void Scripting::RunString(const std::string& text) {
  // The text doubles as the chunk name, so error messages quote it.
  RunLoaded(luaL_loadbuffer(mState, text.data(), text.size(), text.c_str()));
}

// Message handler: error text (described when it is not text) plus a stack traceback.
int Scripting::TracebackHandler(lua_State* L) {
  PushErrorText(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return 1;
  }
  lua_insert(L, -2);
  // Level 2 starts the traceback at the function that raised the error rather than at this
  // handler.
  lua_pushinteger(L, 2);
  lua_call(L, 2, 1);
  return 1;
}

// Runs under lua_cpcall: nothing here owns a C++ object, so a raised error unwinds cleanly.
int Scripting::CallGlobalBody(lua_State* L) {
  auto* request = static_cast<CallRequest*>(lua_touserdata(L, 1));
  // Dropping the request leaves the handler at index 1, the errfunc that pcall uses below.
  lua_settop(L, 0);
  lua_rawgeti(L, LUA_REGISTRYINDEX, request->scripting->mTracebackRef);
  lua_pushstring(L, request->name);
  lua_rawget(L, LUA_GLOBALSINDEX);
  // A missing or non-function global is skipped without a report.
  if (lua_isfunction(L, -1) && lua_pcall(L, 0, 0, 1) != 0) request->scripting->ReportError(L, -1);
  return 0;
}

int Scripting::CallAllInGlobalBody(lua_State* L) {
  auto* request = static_cast<CallRequest*>(lua_touserdata(L, 1));
  Scripting* self = request->scripting;
  lua_settop(L, 0);
  lua_rawgeti(L, LUA_REGISTRYINDEX, self->mTracebackRef);  // 1: handler
  lua_pushstring(L, request->name);
  lua_rawget(L, LUA_GLOBALSINDEX);  // 2: the table
  if (!lua_istable(L, 2)) return 0;
  // 3: the keys in traversal order, taken before any function runs.
  lua_newtable(L);
  int count = 0;
  lua_pushnil(L);
  // lua_next leaves key and value; the value is popped and a copy of the key stored, so the key
  // stays for the next step.
  while (lua_next(L, 2) != 0) {
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_rawseti(L, 3, ++count);
  }
  // The flag is checked before each call, so a function that asks to stop ends the sweep once it
  // returns.
  for (int i = 1; i <= count && !self->mStopCallAll; ++i) {
    lua_rawgeti(L, 3, i);
    // Reads the current value; an entry removed by an earlier call gives nil and is skipped.
    lua_rawget(L, 2);
    if (lua_isfunction(L, -1)) {
      if (lua_pcall(L, 0, 0, 1) != 0) {
        self->ReportError(L, -1);
        lua_pop(L, 1);
      }
    } else {
      lua_pop(L, 1);
    }
  }
  return 0;
}

void Scripting::CallGlobal(const char* name) {
  CallRequest request{this, name};
  if (lua_cpcall(mState, &CallGlobalBody, &request) != 0) ReportError(mState, -1);
  lua_settop(mState, 0);
}

void Scripting::CallAllInGlobal(const char* name) {
  CallRequest request{this, name};
  // Errors outside the inner pcalls, such as a memory error while copying keys, come back here.
  if (lua_cpcall(mState, &CallAllInGlobalBody, &request) != 0) ReportError(mState, -1);
  lua_settop(mState, 0);
  // Reset so a stop request only ends the current sweep.
  mStopCallAll = false;
}

int Scripting::Panic(lua_State* L) {
  Scripting* self = FromState(L);
  // Null for an error value that is neither a string nor a number.
  const char* text = lua_tostring(L, -1);
  if (self) self->Report("Lua: %s\n", text ? text : "(error object is not a string)");
  return 0;
}

}  // namespace Nimbic
