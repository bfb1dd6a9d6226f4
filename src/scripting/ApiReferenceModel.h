#pragma once
// What the script API reference says, as plain data: the binding registry joined with the
// description tables by name, plus the names the engine's scripts define (read from the state).
// The writers (stubs, Markdown, luacheck) only format this.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scripting/ApiReferenceDocs.h"

struct lua_State;

namespace Nimbic {

class ClassRegistry;

struct ApiParameter {
  std::string name;
  std::string type;
  std::string text;
  bool optional = false;
};

struct ApiCallable {
  std::vector<ApiParameter> parameters;  // without the object of a method
  std::string result;                    // script type(s); empty: nothing is returned
  std::string resultText;
  std::string text;
  std::string example;
};

struct ApiField {
  std::string name;
  std::string type;
  std::string text;
  bool readOnly = false;
};

struct ApiClass {
  bool bound = false;  // false: a class the engine's scripts define (GameObject)
  std::string parent;
  std::string text;
  std::string example;
  std::vector<ApiCallable> constructors;
  std::map<std::string, std::vector<ApiCallable>> methods;
  std::map<std::string, std::vector<ApiCallable>> statics;  // called with '.', no object
  std::vector<ApiField> fields;
};

struct ApiValue {
  std::string name;
  std::string type;
  std::string text;
  std::string value;  // a constant's value as Lua text, when known
};

struct ApiCodeTable {
  std::string name;
  std::string text;
  std::vector<std::pair<std::string, double>> entries;  // by value, then name
};

// Everything in a stable order (names sorted), so the output only changes with the code.
struct ApiModel {
  std::map<std::string, ApiClass> classes;
  std::map<std::string, std::vector<ApiCallable>> functions;
  std::vector<ApiValue> globals;
  std::vector<ApiValue> constants;
  std::vector<ApiCodeTable> codeTables;
  std::map<std::string, std::vector<ApiCallable>> callbacks;
  std::vector<ApiValue> settings;  // values a game sets and the engine reads
  std::vector<std::string> problems;
  int documentedNames = 0;
};

ApiModel BuildApiModel(const ClassRegistry& registry, lua_State* L, const std::vector<ApiDocTable>& docs);

bool IsLuaIdentifier(const std::string& name);

}  // namespace Nimbic
