#pragma once
// What the engine needs of its script engine: the start scripts and the per-frame calls. The
// script engine (scripting/) implements it and links the engine; the engine never links it.
#include <memory>
#include <string>

namespace Nimbic {

class Engine;

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void RunFile(const std::string& path) = 0;
  virtual void RunString(const std::string& text) = 0;
  virtual void CallGlobal(const char* name) = 0;
  virtual void CallAllInGlobal(const char* name) = 0;
};

// Makes the script engine of engine, its script interface bound.
using ScriptHostFactory = std::unique_ptr<ScriptHost> (*)(Engine& engine);

}  // namespace Nimbic
