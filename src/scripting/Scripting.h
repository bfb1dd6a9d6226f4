#pragma once
// The script engine: owns the one Lua 5.1 state, prepares it, and runs script code for the
// engine and the managers. Every script error becomes a "Lua: " report through the print
// route; no script error stops the engine, and engine-side access never reaches the panic
// handler in normal use.
#include <set>
#include <string>

extern "C" {
#include <lua.h>
}

namespace Nimbic {

class Engine;

class Scripting {
 public:
  using PrintCallback = void (*)(const char* text, void* user);

  // Opens the state, the standard libraries and the serializer, and runs the essentials scripts
  // found under scriptsDirectory + "essentials/".
  explicit Scripting(Engine* owner, PrintCallback print = nullptr,
                     std::string scriptsDirectory = "../assets/scripts/");
  ~Scripting();
  Scripting(const Scripting&) = delete;
  Scripting& operator=(const Scripting&) = delete;

  lua_State* GetState() const { return mState; }
  Engine* GetOwner() const { return mOwner; }

  void RunFile(const std::string& path);
  void RunString(const std::string& text);
  // Calls the global function name, if there is one, with a traceback on error.
  void CallGlobal(const char* name);
  // Calls every function value of the global table name. The keys are taken before the first
  // call, so functions may add or remove entries; removed entries are not called.
  void CallAllInGlobal(const char* name);

  void Print(const char* text);
  void StopCallAllInGlobal() { mStopCallAll = true; }
  // Formats into the 4096-byte message buffer and hands the text to the print route.
  void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Script files run so far, as opened; the asset clean-up counts them as used.
  const std::set<std::string>& GetRunFiles() const { return mRunFiles; }

  // The Scripting object that owns L (from the registry entry "$script_engine$").
  static Scripting* FromState(lua_State* L);

 private:
  static int TracebackHandler(lua_State* L);
  static int CallGlobalBody(lua_State* L);
  static int CallAllInGlobalBody(lua_State* L);
  static int Panic(lua_State* L);
  void ReportError(lua_State* L, int index);
  void RunLoaded(int loadStatus);

  PrintCallback mPrintCallback;
  Engine* mOwner;
  bool mStopCallAll = false;
  lua_State* mState = nullptr;
  int mTracebackRef;
  std::set<std::string> mRunFiles;
};

}  // namespace Nimbic
