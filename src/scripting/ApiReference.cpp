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
#include <vector>

extern "C" {
#include <lua.h>
}

#include "scripting/ClassRegistry.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Tables of input codes the game's Input.lua defines; listed when present.
constexpr const char* kCodeTables[] = {"Keys", "MouseButtons", "PadButtons"};

const std::set<std::string>& LuaKeywords() {
  static const std::set<std::string> keywords = {"and",   "break", "do",  "else", "elseif", "end",    "false",
                                                 "for",   "function", "if", "in", "local",  "nil",    "not",
                                                 "or",    "repeat", "return", "then", "true", "until", "while"};
  return keywords;
}

bool IsIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return !LuaKeywords().count(name);
}

struct Parameter {
  std::string name;
  std::string type;
};

struct Signature {
  std::vector<Parameter> parameters;  // without the object of a method
  std::string result;                 // empty: nothing is returned
};

struct ClassEntry {
  const TypeRecord* type;
  std::vector<Signature> constructors;
  std::map<std::string, std::vector<Signature>> methods;
  std::vector<std::pair<std::string, const MemberAccessor*>> members;
};

struct CodeTable {
  std::string name;
  std::vector<std::pair<std::string, double>> entries;  // by value, then name
};

// Everything bound, in a stable order (names sorted) so the output only changes with the code.
struct ApiModel {
  std::map<std::string, ClassEntry> classes;
  std::map<std::string, std::vector<Signature>> functions;
  std::map<std::string, std::string> globals;  // name -> class
  std::vector<CodeTable> codeTables;
};

class ModelBuilder {
 public:
  explicit ModelBuilder(const ClassRegistry& registry) : mRegistry(registry) {
    for (const auto& [key, type] : registry.Types()) {
      if (!type->isClass || !type->bound) continue;
      mModel.classes[type->scriptName].type = type.get();
      for (const TypeRecord::Conversion& conversion : type->conversions) {
        mConvertibleFrom[conversion.to].insert(type->scriptName);
      }
    }
  }

  ApiModel Build(lua_State* L) {
    for (auto& [name, entry] : mModel.classes) {
      if (entry.type->constructors) {
        for (const auto& overload : entry.type->constructors->overloads) entry.constructors.push_back(Describe(*overload, 0));
      }
    }
    for (const auto& [key, set] : mRegistry.OverloadSets()) {
      if (set->kind == OverloadSet::Method) {
        const auto owner = mModel.classes.find(key.substr(0, key.find('$')));
        if (owner == mModel.classes.end()) continue;
        for (const auto& overload : set->overloads) owner->second.methods[set->name].push_back(Describe(*overload, 1));
      } else if (set->kind == OverloadSet::Function) {
        for (const auto& overload : set->overloads) mModel.functions[set->name].push_back(Describe(*overload, 0));
      }
    }
    for (const ClassRegistry::BoundMember& member : mRegistry.Members()) {
      const auto owner = mModel.classes.find(member.owner->scriptName);
      if (owner != mModel.classes.end()) owner->second.members.emplace_back(member.name, member.accessor);
    }
    for (auto& [name, entry] : mModel.classes) std::sort(entry.members.begin(), entry.members.end());
    for (const ClassRegistry::BoundGlobal& global : mRegistry.Globals()) mModel.globals[global.name] = global.type->scriptName;
    ReadCodeTables(L);
    return std::move(mModel);
  }

  // The script type accepted for a parameter: a class also takes the classes convertible to it.
  std::string ParameterType(const TypeRecord& type) const {
    if (!type.isClass) return ValueType(type);
    std::string text = type.scriptName;
    const auto from = mConvertibleFrom.find(&type);
    if (from != mConvertibleFrom.end()) {
      for (const std::string& name : from->second) text += "|" + name;
    }
    return text;
  }

  static std::string ValueType(const TypeRecord& type) {
    if (type.isClass) return type.scriptName;
    const std::string& name = type.nativeName;
    if (name == "bool") return "boolean";
    if (name.find("char const*") != std::string::npos || name.find("string") != std::string::npos) return "string";
    return "number";
  }

 private:
  Signature Describe(const Overload& overload, std::size_t skipped) const {
    Signature signature;
    for (std::size_t i = skipped; i < overload.parameters.size(); ++i) {
      const std::size_t position = i - skipped;
      std::string name = position < overload.parameterNames.size() ? overload.parameterNames[position]
                                                                   : "arg" + std::to_string(position + 1);
      if (!IsIdentifier(name)) name += "_";
      signature.parameters.push_back({name, ParameterType(*overload.parameters[i])});
    }
    if (overload.result) signature.result = ValueType(*overload.result);
    return signature;
  }

  void ReadCodeTables(lua_State* L) {
    for (const char* tableName : kCodeTables) {
      lua_getglobal(L, tableName);
      if (lua_istable(L, -1)) {
        CodeTable table{tableName, {}};
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
          if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TNUMBER) {
            table.entries.emplace_back(lua_tostring(L, -2), lua_tonumber(L, -1));
          }
          lua_pop(L, 1);
        }
        std::sort(table.entries.begin(), table.entries.end(),
                  [](const auto& a, const auto& b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
        mModel.codeTables.push_back(std::move(table));
      }
      lua_pop(L, 1);
    }
  }

  const ClassRegistry& mRegistry;
  std::map<const TypeRecord*, std::set<std::string>> mConvertibleFrom;
  ApiModel mModel;
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.14g", value);
  return text;
}

std::string ParameterList(const Signature& signature, bool withSelf, const std::string& self) {
  std::string text = withSelf ? "self: " + self : "";
  for (const Parameter& parameter : signature.parameters) {
    if (!text.empty()) text += ", ";
    text += parameter.name + ": " + parameter.type;
  }
  return text;
}

std::string FunctionType(const Signature& signature, bool withSelf, const std::string& self) {
  return "fun(" + ParameterList(signature, withSelf, self) + ")" + (signature.result.empty() ? "" : ": " + signature.result);
}

// ---- Lua language-server stubs ---------------------------------------------------------------

// A name that is no Lua identifier (a free function bound as "NetworkNode::IPToString") is
// declared by assignment to its table.
void WriteFunctionStub(std::string& out, const std::string& table, const std::string& name,
                       const std::vector<Signature>& overloads, const std::string* self) {
  const Signature& first = overloads.front();
  for (const Parameter& parameter : first.parameters) out += "---@param " + parameter.name + " " + parameter.type + "\n";
  if (!first.result.empty()) out += "---@return " + first.result + "\n";
  for (std::size_t i = 1; i < overloads.size(); ++i) {
    out += "---@overload " + FunctionType(overloads[i], self != nullptr, self ? *self : "") + "\n";
  }
  std::string names;
  for (const Parameter& parameter : first.parameters) names += (names.empty() ? "" : ", ") + parameter.name;
  if (IsIdentifier(name)) {
    const std::string qualified = table == "_G" ? name : table + (self ? ":" : ".") + name;
    out += "function " + qualified + "(" + names + ") end\n\n";
  } else {
    if (self) names = "self" + (names.empty() ? "" : ", " + names);
    out += table + "[\"" + name + "\"] = function(" + names + ") end\n\n";
  }
}

std::string MakeStubs(const ApiModel& model) {
  std::string out =
      "---@meta\n"
      "-- The Nimbic script API: every class, constructor, method, member, function and global object\n"
      "-- the engine binds, generated from its binding registry by `nimbic --api`. Do not edit; run the\n"
      "-- command again after the bindings change.\n\n";
  for (const auto& [name, entry] : model.classes) {
    out += "---@class " + name + (entry.type->parent ? " : " + entry.type->parent->scriptName : "") + "\n";
    for (const auto& [member, accessor] : entry.members) {
      out += "---@field " + member + " " + ModelBuilder::ValueType(*accessor->memberType) +
             (accessor->set ? "" : " read-only") + "\n";
    }
    for (const Signature& constructor : entry.constructors) {
      out += "---@overload " + FunctionType(constructor, false, "") + "\n";
      if (constructor.parameters.empty()) continue;
      std::string fields;
      for (const Parameter& parameter : constructor.parameters) {
        fields += (fields.empty() ? "" : ", ") + parameter.name + ": " + parameter.type;
      }
      out += "---@overload fun(parameters: {" + fields + "}): " + name + "\n";
    }
    out += name + " = {}\n\n";
    for (const auto& [method, overloads] : entry.methods) WriteFunctionStub(out, name, method, overloads, &name);
  }
  for (const auto& [name, overloads] : model.functions) WriteFunctionStub(out, "_G", name, overloads, nullptr);
  for (const auto& [name, type] : model.globals) {
    if (IsIdentifier(name)) out += "---@type " + type + "\n" + name + " = nil\n\n";
  }
  for (const CodeTable& table : model.codeTables) {
    out += "---@enum " + table.name + "\n" + table.name + " = {\n";
    for (const auto& [key, value] : table.entries) {
      out += "  " + (IsIdentifier(key) ? key : "[\"" + key + "\"]") + " = " + Number(value) + ",\n";
    }
    out += "}\n\n";
  }
  return out;
}

// ---- Markdown ----------------------------------------------------------------------------------

std::string Anchor(const std::string& name) {
  std::string anchor;
  for (char c : name) anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return anchor;
}

std::string CallText(const std::string& callee, const Signature& signature) {
  std::string text = callee + "(";
  for (std::size_t i = 0; i < signature.parameters.size(); ++i) {
    text += (i ? ", " : "") + signature.parameters[i].name + ": " + signature.parameters[i].type;
  }
  return text + ")" + (signature.result.empty() ? "" : " → " + signature.result);
}

std::string MakeMarkdown(const ApiModel& model) {
  std::string out =
      "# Nimbic script API\n\n"
      "Generated from the engine's binding registry by `nimbic --api OUT_DIR`, together with the Lua\n"
      "language-server stubs in `nimbic.lua`; run it again after the bindings change. Types are the\n"
      "script types a value has: `number`, `string`, `boolean` or a class. Where a class stands\n"
      "after a `|`, its objects are converted to the first class.\n\n";
  out += "## Global objects\n\n| Global | Class |\n|---|---|\n";
  for (const auto& [name, type] : model.globals) out += "| `" + name + "` | [" + type + "](#" + Anchor(type) + ") |\n";
  if (!model.functions.empty()) {
    out += "\n## Functions\n\n";
    for (const auto& [name, overloads] : model.functions) {
      for (const Signature& signature : overloads) out += "- `" + CallText(name, signature) + "`\n";
    }
  }
  out += "\n## Classes\n";
  for (const auto& [name, entry] : model.classes) {
    out += "\n### " + name + "\n\n";
    if (entry.type->parent) {
      const std::string& parent = entry.type->parent->scriptName;
      out += "Derives from [" + parent + "](#" + Anchor(parent) + ").\n\n";
    }
    if (!entry.constructors.empty()) {
      out += "Constructors:\n\n";
      for (const Signature& constructor : entry.constructors) {
        out += "- `" + CallText(name, constructor) + "`";
        if (!constructor.parameters.empty()) {
          std::string named;
          for (const Parameter& parameter : constructor.parameters) {
            named += (named.empty() ? "" : ", ") + parameter.name + " = …";
          }
          out += ", or with named parameters `" + name + "{" + named + "}`";
        }
        out += "\n";
      }
      out += "\n";
    }
    if (!entry.members.empty()) {
      out += "| Member | Type | |\n|---|---|---|\n";
      for (const auto& [member, accessor] : entry.members) {
        out += "| `" + member + "` | " + ModelBuilder::ValueType(*accessor->memberType) + " | " +
               (accessor->set ? "read and write" : "read-only") + " |\n";
      }
      out += "\n";
    }
    if (!entry.methods.empty()) {
      out += "Methods:\n\n";
      for (const auto& [method, overloads] : entry.methods) {
        for (const Signature& signature : overloads) out += "- `" + CallText(":" + method, signature) + "`\n";
      }
    }
  }
  for (const CodeTable& table : model.codeTables) {
    out += "\n## " + table.name + "\n\n| Name | Code |\n|---|---|\n";
    for (const auto& [key, value] : table.entries) out += "| `" + table.name + "." + key + "` | " + Number(value) + " |\n";
  }
  return out;
}

}  // namespace

ApiReferenceText MakeApiReference(const Scripting& scripting) {
  const ApiModel model = ModelBuilder(scripting.GetRegistry()).Build(scripting.GetState());
  return {MakeStubs(model), MakeMarkdown(model)};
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
                                      {"reference.md", &text.markdown}}) {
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
