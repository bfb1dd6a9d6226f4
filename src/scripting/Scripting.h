#pragma once
// The script engine: owns the one Lua 5.1 state, prepares it, and runs script code for the
// engine and the managers. Every script error becomes a "Lua: " report through the print
// route; no script error stops the engine, and engine-side access never reaches the panic
// handler in normal use.
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

extern "C" {
#include <lua.h>
}

#include "engine/ScriptHost.h"

namespace Nimbic {

class Engine;
class ClassRegistry;
struct TypeRecord;

class Scripting final : public ScriptHost {
 public:
  using PrintCallback = void (*)(const char* text, void* user);

  // Opens the state, the standard libraries and the serializer, and runs the essentials scripts
  // found under scriptsDirectory + "essentials/".
  explicit Scripting(Engine* owner, PrintCallback print = nullptr,
                     std::string scriptsDirectory = "../assets/scripts/");
  ~Scripting() override;
  // The script engine of engine, with MainEngine (the global "Engine"), Object and Component bound.
  static std::unique_ptr<ScriptHost> CreateFor(Engine& engine);
  Scripting(const Scripting&) = delete;
  Scripting& operator=(const Scripting&) = delete;

  lua_State* GetState() const { return mState; }
  Engine* GetOwner() const { return mOwner; }
  // The binding registry, for tools that describe the bindings.
  const ClassRegistry& GetRegistry() const { return *mRegistry; }

  void RunFile(const std::string& path) override;
  void RunString(const std::string& text) override;
  // Calls the global function name, if there is one, with a traceback on error.
  void CallGlobal(const char* name) override;
  // Calls every function value of the global table name. The keys are taken before the first
  // call, so functions may add or remove entries; removed entries are not called.
  void CallAllInGlobal(const char* name) override;

  void Print(const char* text);
  void StopCallAllInGlobal() { mStopCallAll = true; }
  // Formats into the 4096-byte message buffer and hands the text to the print route.
  void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Reports the error value at index as "Lua: <text>", describing values that are not text.
  void ReportError(lua_State* L, int index);

  // The record of the bound class whose native type is type, or null.
  const TypeRecord* FindBoundType(const std::type_info& type) const;

  // Script files run so far, as opened; the asset clean-up counts them as used.
  const std::set<std::string>& GetRunFiles() const { return mRunFiles; }

  // The Scripting object that owns L (from the registry entry "$script_engine$").
  static Scripting* FromState(lua_State* L);

  // Binding of native classes and functions for scripts (definitions in Binding.h). Errors are
  // reported once as "Lua: ..." texts and the binding is skipped.
  //   s.BindClass<Object>("Object");  s.BindClass<Box, Shape>("Box");
  //   s.BindConstructor<Box, int, int>("int width, int height");  // Box(3, 4) or Box{width = 3, height = 4}
  //   s.BindMethod<Box>("Area", &Box::Area);                       // overloads: static_cast the pointer
  //   s.BindMethod<Box>("Scale", &ScaleBox);                       // void ScaleBox(Box&, float)
  //   s.BindMember<Box>("width", &Box::mWidth);
  //   s.AllowConversion<Square, Box>();                             // Box must be constructible from Square
  //   s.BindFunction("Clamp", &Clamp);
  //   s.BindOperator<Vec>("__mul", &Scale);                        // Vec Scale(const Vec&, float): v * 2
  //   s.BindOperator<Vec>("__mul", &ScaleLeft);                    // Vec ScaleLeft(float, const Vec&): 2 * v
  //   s.ReportNativeSize<Pool, &PoolBytes>();                      // std::size_t PoolBytes(const Pool&)
  //   s.AddGlobalReference<Engine>("Engine", engine);
  template <class T, class Base = void>
  void BindClass(const char* name);
  template <class T, class... A>
  void BindConstructor(const char* parameterText);
  template <class T, class C, class R, class... A>
  void BindMethod(const char* name, R (C::*method)(A...));
  template <class T, class C, class R, class... A>
  void BindMethod(const char* name, R (C::*method)(A...) const);
  template <class T, class R, class Self, class... A>
  void BindMethod(const char* name, R (*function)(Self, A...));
  template <class T, class M, class Owner>
  void BindMember(const char* name, M Owner::*member);
  template <class From, class To>
  void AllowConversion();
  template <class R, class... A>
  void BindFunction(const char* name, R (*function)(A...));
  template <class T>
  void AddGlobalReference(const char* name, T* object);
  // An operator on T's values: event is the metamethod ("__add", "__sub", "__mul", "__div",
  // "__unm", "__eq", "__lt", "__le", "__tostring", ...). Functions of one event are chosen by
  // the script types of the operands, so "v * 2" and "2 * v" may both be bound.
  template <class T, class R, class... A>
  void BindOperator(const char* event, R (*function)(A...));
  // Tells the collector how much memory an instance of T holds outside its block, so that
  // dropped instances are collected in step with what they hold.
  template <class T, std::size_t (*kBytes)(const T&)>
  void ReportNativeSize();

 private:
  template <class P>
  TypeRecord& TypeFor();
  template <class R>
  const TypeRecord* ResultTypeFor();
  template <class T, class Self, class Method, class R, class... A>
  void BindMemberFunction(const char* name, Method method);

  static int TracebackHandler(lua_State* L);
  static int CallGlobalBody(lua_State* L);
  static int CallAllInGlobalBody(lua_State* L);
  static int Panic(lua_State* L);
  void RunLoaded(int loadStatus);

  PrintCallback mPrintCallback;
  Engine* mOwner;
  bool mStopCallAll = false;
  // Outlives the state: closing it runs destructor closures that read the records.
  std::unique_ptr<ClassRegistry> mRegistry;
  lua_State* mState = nullptr;
  int mTracebackRef;
  std::set<std::string> mRunFiles;
};

}  // namespace Nimbic

#include "scripting/Binding.h"
