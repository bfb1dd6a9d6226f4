#include "scripting/ApiReference.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <utility>

extern "C" {
#include <lua.h>
}

#include "scripting/ApiReferenceDocs.h"
#include "scripting/ApiReferenceModel.h"
#include "scripting/ClassRegistry.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.14g", value);
  return text;
}

// Prefixes every line of text with prefix; an empty text gives nothing.
std::string Lines(const std::string& prefix, const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out += prefix + text.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return out;
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::string ParameterList(const ApiCallable& callable, const std::string* self) {
  std::string text = self ? "self: " + *self : "";
  for (const ApiParameter& parameter : callable.parameters) {
    if (!text.empty()) text += ", ";
    text += parameter.name + (parameter.optional ? "?" : "") + ": " + parameter.type;
  }
  return text;
}

std::string FunctionType(const ApiCallable& callable, const std::string* self) {
  return "fun(" + ParameterList(callable, self) + ")" + (callable.result.empty() ? "" : ": " + callable.result);
}

std::string NameList(const ApiCallable& callable) {
  std::string names;
  for (const ApiParameter& parameter : callable.parameters) names += (names.empty() ? "" : ", ") + parameter.name;
  return names;
}

// ---- Lua language-server stubs ---------------------------------------------------------------

void WriteDescription(std::string& out, const ApiCallable& callable) {
  out += Lines("--- ", callable.text);
  if (!callable.example.empty()) out += "---\n--- ```lua\n" + Lines("--- ", callable.example) + "--- ```\n";
}

// The first overload is declared; the others follow as ---@overload. A name that is no Lua
// identifier (the free function bound as "NetworkNode::IPToString") is declared by assignment.
void WriteFunctionStub(std::string& out, const std::string& table, const std::string& name,
                       const std::vector<ApiCallable>& overloads, const std::string* self) {
  const ApiCallable& first = overloads.front();
  WriteDescription(out, first);
  for (std::size_t i = 1; i < overloads.size(); ++i) {
    out += "---\n--- Or `" + name + "(" + NameList(overloads[i]) + ")`: " + OneLine(overloads[i].text) + "\n";
  }
  for (const ApiParameter& parameter : first.parameters) {
    out += "---@param " + parameter.name + (parameter.optional ? "? " : " ") + parameter.type +
           (parameter.text.empty() ? "" : " " + parameter.text) + "\n";
  }
  if (!first.result.empty()) out += "---@return " + first.result + (first.resultText.empty() ? "" : " # " + first.resultText) + "\n";
  for (std::size_t i = 1; i < overloads.size(); ++i) out += "---@overload " + FunctionType(overloads[i], self) + "\n";
  std::string names = NameList(first);
  if (IsLuaIdentifier(name)) {
    const std::string qualified = table.empty() ? name : table + (self ? ":" : ".") + name;
    out += "function " + qualified + "(" + names + ") end\n\n";
  } else {
    if (self) names = "self" + (names.empty() ? "" : ", " + names);
    out += (table.empty() ? "_G" : table) + "[\"" + name + "\"] = function(" + names + ") end\n\n";
  }
}

std::string MakeStubs(const ApiModel& model) {
  std::string out =
      "---@meta\n"
      "-- The Nimbic script API: every class, constructor, method, member, function, global and\n"
      "-- callback of the engine, generated from its binding registry and description tables by\n"
      "-- `nimbic --api`. Do not edit; run the command again after the bindings change.\n\n";
  for (const auto& [name, entry] : model.classes) {
    out += Lines("--- ", entry.text);
    if (!entry.example.empty()) out += "---\n--- ```lua\n" + Lines("--- ", entry.example) + "--- ```\n";
    out += "---@class " + name + (entry.parent.empty() ? "" : " : " + entry.parent) + "\n";
    for (const ApiField& field : entry.fields) {
      out += "---@field " + field.name + " " + field.type + " " + (field.readOnly ? "(read-only) " : "") +
             OneLine(field.text) + "\n";
    }
    for (const ApiCallable& constructor : entry.constructors) {
      out += "---@overload " + FunctionType(constructor, nullptr) + "\n";
      if (constructor.parameters.empty() || !entry.bound) continue;
      std::string fields;
      for (const ApiParameter& parameter : constructor.parameters) {
        fields += (fields.empty() ? "" : ", ") + parameter.name + ": " + parameter.type;
      }
      out += "---@overload fun(parameters: {" + fields + "}): " + name + "\n";
    }
    out += name + " = {}\n\n";
    for (const auto& [method, overloads] : entry.methods) WriteFunctionStub(out, name, method, overloads, &name);
    for (const auto& [function, overloads] : entry.statics) WriteFunctionStub(out, name, function, overloads, nullptr);
  }
  for (const auto& [name, overloads] : model.functions) WriteFunctionStub(out, "", name, overloads, nullptr);
  for (const ApiValue& global : model.globals) out += Lines("--- ", global.text) + "---@type " + global.type + "\n" + global.name + " = nil\n\n";
  for (const ApiValue& constant : model.constants) {
    out += Lines("--- ", constant.text) + "---@type " + constant.type + "\n" + constant.name + " = " +
           (constant.value.empty() ? "nil" : constant.value) + "\n\n";
  }
  for (const ApiCodeTable& table : model.codeTables) {
    out += Lines("--- ", table.text) + "---@class " + table.name + "Codes\n";
    for (const auto& [key, value] : table.entries) out += "---@field " + key + " integer " + Number(value) + "\n";
    out += "---@type " + table.name + "Codes\n" + table.name + " = {\n";
    for (const auto& [key, value] : table.entries) {
      out += "  " + (IsLuaIdentifier(key) ? key : "[\"" + key + "\"]") + " = " + Number(value) + ",\n";
    }
    out += "}\n\n";
  }
  out += "-- Callbacks: global functions and settings a game defines; the engine calls or reads them.\n\n";
  for (const auto& [name, overloads] : model.callbacks) WriteFunctionStub(out, "", name, overloads, nullptr);
  for (const ApiValue& setting : model.settings) {
    out += Lines("--- ", setting.text) + "---@type " + setting.type + "\n" + setting.name + " = nil\n\n";
  }
  return out;
}

// ---- Markdown ----------------------------------------------------------------------------------

std::string Anchor(const std::string& name) {
  std::string anchor;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (c == ' ') {
      anchor += '-';
    }
  }
  return anchor;
}

std::string CallText(const std::string& callee, const ApiCallable& callable) {
  std::string text = callee + "(";
  for (std::size_t i = 0; i < callable.parameters.size(); ++i) {
    const ApiParameter& parameter = callable.parameters[i];
    text += (i ? ", " : "") + parameter.name + (parameter.optional ? "?" : "") + ": " + parameter.type;
  }
  return text + ")" + (callable.result.empty() ? "" : " → " + callable.result);
}

void WriteCallable(std::string& out, const std::string& callee, const ApiCallable& callable) {
  out += "- **`" + CallText(callee, callable) + "`** — " + Lines("  ", callable.text).substr(2);
  for (const ApiParameter& parameter : callable.parameters) {
    if (!parameter.text.empty()) out += "  - `" + parameter.name + "`: " + parameter.text + "\n";
  }
  if (!callable.resultText.empty()) out += "  - returns: " + callable.resultText + "\n";
  if (!callable.example.empty()) out += "\n  ```lua\n" + Lines("  ", callable.example) + "  ```\n";
}

// How a script writes a call of the class's methods: through its global object where it has
// one, else through an instance.
std::string Receiver(const ApiModel& model, const std::string& className) {
  for (const ApiValue& global : model.globals) {
    if (global.type == className) return global.name;
  }
  std::string instance = className;
  instance[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(instance[0])));
  return instance;
}

void WriteClass(std::string& out, const ApiModel& model, const std::string& name, const ApiClass& entry) {
  out += "\n### " + name + "\n\n";
  if (!entry.parent.empty()) out += "Derives from [" + entry.parent + "](#" + Anchor(entry.parent) + ").\n\n";
  out += entry.text + "\n\n";
  if (!entry.example.empty()) out += "```lua\n" + entry.example + "\n```\n\n";
  if (!entry.constructors.empty()) {
    out += "Constructors:\n\n";
    for (const ApiCallable& constructor : entry.constructors) {
      WriteCallable(out, name, constructor);
      if (entry.bound && !constructor.parameters.empty()) {
        std::string named;
        for (const ApiParameter& parameter : constructor.parameters) named += (named.empty() ? "" : ", ") + parameter.name + " = …";
        out += "  - or with named parameters: `" + name + "{" + named + "}`\n";
      }
    }
    out += "\n";
  }
  if (!entry.fields.empty()) {
    out += "| Member | Type | | |\n|---|---|---|---|\n";
    for (const ApiField& field : entry.fields) {
      out += "| `" + field.name + "` | " + field.type + " | " + (field.readOnly ? "read-only" : "read and write") +
             " | " + OneLine(field.text) + " |\n";
    }
    out += "\n";
  }
  if (!entry.methods.empty()) {
    out += "Methods:\n\n";
    const std::string receiver = Receiver(model, name);
    for (const auto& [method, overloads] : entry.methods) {
      for (const ApiCallable& callable : overloads) WriteCallable(out, receiver + ":" + method, callable);
    }
    out += "\n";
  }
  for (const auto& [function, overloads] : entry.statics) {
    for (const ApiCallable& callable : overloads) WriteCallable(out, name + "." + function, callable);
  }
}

// A function whose name is no identifier is called through the globals table.
std::string Callee(const std::string& name) {
  return IsLuaIdentifier(name) || name.find('.') != std::string::npos ? name : "_G[\"" + name + "\"]";
}

std::string MakeMarkdown(const ApiModel& model) {
  std::string out =
      "# Nimbic script API\n\n"
      "Generated from the engine's binding registry and the description tables beside the code by\n"
      "`nimbic --api OUT_DIR`, together with the Lua language-server stubs in `nimbic.lua` and a\n"
      "luacheck configuration (`.luacheckrc`); run it again after the bindings change.\n\n"
      "Conventions: positions and directions are in world units with y up, in a left-handed frame\n"
      "(x right, z forward, into the screen); times are in seconds and angles in radians unless a\n"
      "description says otherwise. Types are the script types a value has: `number`, `string`,\n"
      "`boolean` or a class; where a class stands after a `|`, its objects are converted to the\n"
      "first class. A method is called with `:` on an object (`camera:SetNear(0.1)`); a class is\n"
      "constructed by calling it (`Camera()`), and a constructor with parameters also takes them\n"
      "by name in a table (`Avatar{parent_object = object, ...}`). An object a script made with a\n"
      "constructor is the script's: it dies with `delete(object)` or when the collector takes it.\n"
      "Using a deleted object is a script error, never a crash. A failed call logs its reason and\n"
      "returns its default (0, false, an empty string or a zero vector).\n\n"
      "Contents: [Callbacks](#callbacks-the-engine-calls) · [Global objects](#global-objects) ·\n"
      "[Functions](#functions) · [Constants](#constants) · [Code tables](#code-tables) ·\n"
      "[Classes](#classes)\n";
  out += "\n## Callbacks the engine calls\n\nGlobal functions and settings a game defines; the engine calls or reads them.\n\n";
  for (const auto& [name, overloads] : model.callbacks) {
    for (const ApiCallable& callable : overloads) WriteCallable(out, name, callable);
  }
  for (const ApiValue& setting : model.settings) out += "- **`" + setting.name + "`**: " + setting.type + " — " + OneLine(setting.text) + "\n";
  out += "\n## Global objects\n\n| Global | Class | |\n|---|---|---|\n";
  for (const ApiValue& global : model.globals) {
    out += "| `" + global.name + "` | [" + global.type + "](#" + Anchor(global.type) + ") | " + OneLine(global.text) + " |\n";
  }
  out += "\n## Functions\n\n";
  for (const auto& [name, overloads] : model.functions) {
    for (const ApiCallable& callable : overloads) WriteCallable(out, Callee(name), callable);
  }
  out += "\n## Constants\n\n| Name | Type | Value | |\n|---|---|---|---|\n";
  for (const ApiValue& constant : model.constants) {
    out += "| `" + constant.name + "` | " + constant.type + " | " + (constant.value.empty() ? "" : "`" + constant.value + "`") +
           " | " + OneLine(constant.text) + " |\n";
  }
  out += "\n## Code tables\n";
  for (const ApiCodeTable& table : model.codeTables) {
    out += "\n### " + table.name + "\n\n" + table.text + "\n\n| Name | Code |\n|---|---|\n";
    for (const auto& [key, value] : table.entries) out += "| `" + table.name + "." + key + "` | " + Number(value) + " |\n";
  }
  out += "\n## Classes\n";
  for (const auto& [name, entry] : model.classes) WriteClass(out, model, name, entry);
  return out;
}

// ---- luacheck ----------------------------------------------------------------------------------

std::string Quoted(const std::string& name) {
  std::string text = "\"";
  for (char c : name) text += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return text + "\"";
}

std::string MakeLuacheck(const ApiModel& model) {
  std::set<std::string> readOnly;
  for (const auto& [name, entry] : model.classes) readOnly.insert(name);
  for (const auto& [name, overloads] : model.functions) {
    if (IsLuaIdentifier(name)) readOnly.insert(name);
  }
  for (const ApiValue& global : model.globals) readOnly.insert(global.name);
  for (const ApiValue& constant : model.constants) readOnly.insert(constant.name);
  std::string out =
      "-- luacheck configuration for a Nimbic game's scripts: every global the engine and its\n"
      "-- scripts define, and the callbacks a game may define. Generated by `nimbic --api`.\n"
      "std = \"lua51+luajit\"\n"
      "-- A game's scripts share one state: a global one script defines at its top level is read by\n"
      "-- the others.\n"
      "allow_defined_top = true\n"
      "read_globals = {\n";
  for (const std::string& name : readOnly) out += "  " + Quoted(name) + ",\n";
  for (const ApiCodeTable& table : model.codeTables) {
    out += "  " + table.name + " = { fields = {";
    for (const auto& [key, value] : table.entries) out += " " + Quoted(key) + ",";
    out += " } },\n";
  }
  out += "}\nglobals = {\n";
  for (const auto& [name, overloads] : model.callbacks) out += "  " + Quoted(name) + ",\n";
  for (const ApiValue& setting : model.settings) out += "  " + Quoted(setting.name) + ",\n";
  // The tables the engine traverses every frame, filled by scripts.
  out += "  \"$update_functions$\",\n  \"$game_object_updates$\",\n}\n";
  return out;
}

}  // namespace

ApiReferenceText MakeApiReference(const Scripting& scripting) {
  ApiModel model = BuildApiModel(scripting.GetRegistry(), scripting.GetState(), RegisteredApiDocs());
  ApiReferenceText text{MakeStubs(model), MakeMarkdown(model), MakeLuacheck(model), std::move(model.problems),
                        model.documentedNames};
  return text;
}

bool WriteApiReference(const Scripting& scripting, const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (failure) {
    error = "cannot make the folder " + folder + ": " + failure.message();
    return false;
  }
  const ApiReferenceText text = MakeApiReference(scripting);
  for (const auto& [name, content] : {std::pair<const char*, const std::string*>{"nimbic.lua", &text.stubs},
                                      {"reference.md", &text.markdown},
                                      {".luacheckrc", &text.luacheck}}) {
    const fs::path path = fs::path(folder) / name;
    std::ofstream file(path, std::ios::binary);
    file << *content;
    if (!file.flush()) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace Nimbic
