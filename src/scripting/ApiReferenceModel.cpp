/*
 * Builds the ApiModel that the reference writers format by joining the ClassRegistry's bindings
 * with the description tables by name. ParseDocName splits each description name such as
 * "Vec:add(a: Vec, b?): number" into a DocName, ReadText splits its text, and ReadEntries stores
 * the result as an Entry keyed by DocName::Key(). JoinClasses and JoinFunctionsAndGlobals look up
 * the same key form for each bound overload, member and global, and Find marks each entry it finds
 * as used. AddScriptSide then places Script and Callback entries, checking them against the Lua
 * state when one is given. Malformed names, missing descriptions and mismatched parameter names
 * are added to problems instead of stopping the build.
 */
#include "scripting/ApiReferenceModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

extern "C" {
#include <lua.h>
}

#include "scripting/ClassRegistry.h"

namespace Nimbic {
namespace {

// Only spaces are stripped, not tabs or newlines; an empty or all-space text gives "".
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A description's name, taken apart: "Owner:member(a, b)", "Owner.member", "function(x)", "Name".
struct DocName {
  std::string owner;
  char separator = 0;  // ':' a method, '.' a member or a function called through a table
  std::string member;
  // True whenever the name has brackets, so "f()" is a call with zero parameters.
  bool call = false;
  std::vector<ApiParameter> parameters;
  std::string result;  // script side: after "): " (a call) or ": " (a value)
  // A non-empty error makes the name unreadable; a later error in the same name overwrites an
  // earlier one.
  std::string error;

  // A call's key ends with "(" and the parameter count, with no closing bracket: "Vec:add(a, b)"
  // gives "Vec:add(2". Overloads differ only by arity here, and parameter names, types and the
  // result don't count. JoinClasses and JoinFunctionsAndGlobals build keys of exactly this form.
  std::string Key() const {
    std::string key = owner + (separator ? std::string(1, separator) : "") + member;
    return call ? key + "(" + std::to_string(parameters.size()) : key;
  }
  // Rebuilds the name without types, '?' marks or the result: "Vec:add(a: Vec, b?)" is shown as
  // "Vec:add(a, b)".
  std::string Written() const {
    std::string text = owner + (separator ? std::string(1, separator) : "") + member;
    if (!call) return text;
    text += "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) text += (i ? ", " : "") + parameters[i].name;
    return text + ")";
  }
};

// The position of the bracket closing the one at open, or npos; brackets of types nest
// ("update: fun(key: any)").
std::size_t Closing(const std::string& text, std::size_t open) {
  // The '<' and '>' characters nest like brackets, so in "f(a: table<string, number>)" the count
  // goes 1, 2, 1, 0 and stops at the ')'.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(' || text[i] == '<' || text[i] == '{') ++depth;
    if ((text[i] == ')' || text[i] == '>' || text[i] == '}') && --depth == 0) return i;
  }
  return std::string::npos;
}

// Splits a parameter list at the commas outside brackets.
std::vector<std::string> SplitParameters(const std::string& list) {
  std::vector<std::string> pieces;
  // "()" gives no parameters rather than one empty one.
  if (Trim(list).empty()) return pieces;
  int depth = 0;
  std::string piece;
  for (char c : list) {
    if (c == '(' || c == '<' || c == '{') ++depth;
    if (c == ')' || c == '>' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      pieces.push_back(Trim(piece));
      piece.clear();
    } else {
      piece += c;
    }
  }
  // The last piece is always pushed, so "a," yields "a" and "", and ParseDocName then reports the
  // empty one as no name.
  pieces.push_back(Trim(piece));
  return pieces;
}

// Traces "Vec:add(a: Vec, b?): number" to owner "Vec", separator ':', member "add", a call with
// parameters a (type Vec) and optional b, and the result "number".
DocName ParseDocName(const std::string& written) {
  DocName name;
  std::string head = written;
  // Only the first '(' counts; everything before it is the head, which names owner and member.
  const std::size_t open = written.find('(');
  if (open != std::string::npos) {
    const std::size_t close = Closing(written, open);
    if (close == std::string::npos) {
      name.error = "no ')'";
      return name;
    }
    name.call = true;
    head = written.substr(0, open);
    const std::string tail = Trim(written.substr(close + 1));
    if (!tail.empty()) {
      // The result is still taken after this error, but the name is rejected anyway because error
      // is set.
      if (tail[0] != ':') name.error = "text after ')' that is no ': result'";
      name.result = Trim(tail.substr(1));
    }
    for (std::string piece : SplitParameters(written.substr(open + 1, close - open - 1))) {
      ApiParameter parameter;
      // The first colon separates name and type, so a type may hold colons of its own ("cb: fun(x:
      // any)").
      const std::size_t colon = piece.find(':');
      if (colon != std::string::npos) {
        parameter.type = Trim(piece.substr(colon + 1));
        piece = Trim(piece.substr(0, colon));
      }
      // The '?' is stripped after the type is cut off, so "b?: number" is an optional b of type
      // number.
      if (!piece.empty() && piece.back() == '?') {
        parameter.optional = true;
        piece.pop_back();
      }
      parameter.name = piece;
      if (!IsLuaIdentifier(piece)) name.error = "parameter '" + piece + "' is no name";
      name.parameters.push_back(parameter);
    }
  } else if (const std::size_t colon = written.find(": "); colon != std::string::npos) {
    head = written.substr(0, colon);
    name.result = Trim(written.substr(colon + 2));
  }
  // A "::" name is kept whole as the member with no owner, so it is not split at its first ':'.
  if (head.find("::") != std::string::npos) {
    name.member = head;  // a free function bound under a qualified name
  } else if (const std::size_t at = head.find_first_of(":."); at != std::string::npos) {
    name.owner = head.substr(0, at);
    name.separator = head[at];
    name.member = head.substr(at + 1);
  } else {
    name.member = head;
  }
  // Inputs such as "Vec:" or ": number" leave the member empty.
  if (name.member.empty()) name.error = "no name";
  return name;
}

struct Entry {
  DocName name;
  ApiDocKind kind;
  std::string text;  // the summary, without the lines about parameters and the result
  std::map<std::string, std::string> parameterTexts;
  std::string resultText;
  std::string example;
  // Set by Find or AddScriptSide; drives the "described but not bound" problem and
  // documentedNames.
  bool used = false;
};

// Splits the lines of a description: "<parameter>: ..." and "returns: ..." go to their places.
void ReadText(Entry& entry, const ApiDoc& doc) {
  // Only this entry's own parameter names are recognised as labels.
  std::set<std::string> parameters;
  for (const ApiParameter& parameter : entry.name.parameters) parameters.insert(parameter.name);
  const std::string text = doc.text ? doc.text : "";
  std::size_t start = 0;
  bool first = true;
  // The "<=" runs one more round after a trailing newline, so "a\n" gives the text "a\n" with an
  // empty last line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const std::size_t colon = line.find(": ");
    const std::string label = colon == std::string::npos ? "" : line.substr(0, colon);
    // The first line is always summary, even if it looks like "name: text"; a repeated parameter
    // line replaces the earlier one.
    if (!first && parameters.count(label)) {
      entry.parameterTexts[label] = line.substr(colon + 2);
    } else if (!first && label == "returns") {
      entry.resultText = line.substr(colon + 2);
    } else if (!line.empty() || !first) {
      entry.text += (entry.text.empty() ? "" : "\n") + line;
    }
    first = false;
    start = end + 1;
  }
  entry.example = doc.example ? doc.example : "";
}

// mState may be null; CheckDefined and AddValue then do nothing, so no constants or code tables
// are produced.
class ModelBuilder {
 public:
  ModelBuilder(const ClassRegistry& registry, lua_State* L) : mRegistry(registry), mState(L) {
    // Only bound classes are indexed. For each conversion from class A to type B, A's script name
    // is recorded under B.
    for (const auto& [key, type] : registry.Types()) {
      if (!type->isClass || !type->bound) continue;
      mBound[type->scriptName] = type.get();
      for (const TypeRecord::Conversion& conversion : type->conversions) mConvertibleFrom[conversion.to].insert(type->scriptName);
    }
  }

  ApiModel Build(const std::vector<ApiDocTable>& tables) {
    // The order matters: entries must exist before the joins look them up, and the not-bound check
    // below needs both joins to have marked their matches.
    ReadEntries(tables);
    JoinClasses();
    JoinFunctionsAndGlobals();
    for (auto& [key, entry] : mEntries) {
      if (entry.kind == ApiDocKind::Binding && !entry.used) Problem("'" + entry.name.Written() + "' is described but not bound");
    }
    AddScriptSide();
    // Every Script and Callback entry counts here, since AddScriptSide marks them all used.
    for (const auto& [key, entry] : mEntries) mModel.documentedNames += entry.used ? 1 : 0;
    return std::move(mModel);
  }

  // The script type accepted for a parameter: a class also takes the classes convertible to it.
  std::string ParameterType(const TypeRecord& type) const {
    // For example, a class Vec that Point converts to is accepted as "Vec|Point", with extra names
    // in set order.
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
    // Any native name holding "string" counts as text; every other non-class type is reported as
    // "number".
    if (name.find("char const*") != std::string::npos || name.find("string") != std::string::npos) return "string";
    return "number";
  }

 private:
  void Problem(const std::string& text) { mModel.problems.push_back(text); }

  void ReadEntries(const std::vector<ApiDocTable>& tables) {
    for (const ApiDocTable& table : tables) {
      for (std::size_t i = 0; i < table.count; ++i) {
        const ApiDoc& doc = table.entries[i];
        // The kind comes from the table, not from the name.
        Entry entry{ParseDocName(doc.name ? doc.name : ""), table.kind, {}, {}, {}, {}, false};
        // An unreadable name is not stored, so nothing can match it later.
        if (!entry.name.error.empty()) {
          Problem(std::string("the description '") + (doc.name ? doc.name : "") + "' is unreadable: " + entry.name.error);
          continue;
        }
        ReadText(entry, doc);
        // An entry with an empty description is still stored and can be matched.
        if (entry.text.empty()) Problem("'" + entry.name.Written() + "' has an empty description");
        const std::string key = entry.name.Key();
        // On a duplicate key the first entry stays, because emplace does not replace it.
        if (!mEntries.emplace(key, std::move(entry)).second) Problem("'" + key + "' is described twice");
      }
    }
  }

  // Marks the entry used whenever the key exists, whatever the caller does with it next.
  Entry* Find(const std::string& key) {
    const auto found = mEntries.find(key);
    if (found == mEntries.end()) return nullptr;
    found->second.used = true;
    return &found->second;
  }

  ApiCallable FromEntry(const Entry& entry) const {
    ApiCallable callable;
    callable.text = entry.text;
    callable.example = entry.example;
    callable.result = entry.name.result;
    callable.resultText = entry.resultText;
    callable.parameters = entry.name.parameters;
    for (ApiParameter& parameter : callable.parameters) {
      const auto text = entry.parameterTexts.find(parameter.name);
      if (text != entry.parameterTexts.end()) parameter.text = text->second;
      // A parameter described without a type is shown as "any".
      if (parameter.type.empty()) parameter.type = "any";
    }
    return callable;
  }

  // A bound overload with the names and words of its description; skipped counts the object of
  // a method, which is no parameter a script writes.
  bool Describe(const Overload& overload, std::size_t skipped, const std::string& key, const std::string& shown,
                ApiCallable& callable) {
    // The caller builds key with the arity without the object, so a found entry has exactly
    // parameters.size() - skipped parameters and the index below stays in range.
    Entry* entry = Find(key);
    if (!entry || entry->kind != ApiDocKind::Binding) {
      Problem("'" + shown + "' with " + std::to_string(overload.parameters.size() - skipped) +
              " parameter(s) has no description");
      return false;
    }
    callable = FromEntry(*entry);
    for (std::size_t i = skipped; i < overload.parameters.size(); ++i) {
      ApiParameter& parameter = callable.parameters[i - skipped];
      // The bound type replaces the described one, and all bound parameters are required, so '?'
      // is cleared.
      parameter.type = ParameterType(*overload.parameters[i]);
      parameter.optional = false;
      const std::size_t position = i - skipped;
      // Names are checked only where the binding supplied them; parameterNames may be shorter or
      // empty.
      if (position < overload.parameterNames.size() && overload.parameterNames[position] != parameter.name) {
        Problem("'" + entry->name.Written() + "' names parameter " + std::to_string(position + 1) + " '" +
                parameter.name + "', bound as '" + overload.parameterNames[position] + "'");
      }
    }
    // The binding's result wins; a void result (null) gives "", meaning nothing is returned.
    callable.result = overload.result ? ValueType(*overload.result) : "";
    return true;
  }

  void JoinClasses() {
    for (const auto& [name, type] : mBound) {
      ApiClass& entry = mModel.classes[name];
      entry.bound = true;
      if (type->parent) entry.parent = type->parent->scriptName;
      // A class description is keyed by the bare class name.
      if (Entry* paragraph = Find(name)) {
        entry.text = paragraph->text;
        entry.example = paragraph->example;
      } else {
        Problem("class '" + name + "' has no description");
      }
      if (type->constructors) {
        for (const auto& overload : type->constructors->overloads) {
          ApiCallable callable;
          if (Describe(*overload, 0, name + "(" + std::to_string(overload->parameters.size()), name + "()", callable)) {
            // A constructor overload records no result, so the class name is set here.
            callable.result = name;
            entry.constructors.push_back(std::move(callable));
          }
        }
      }
    }
    for (const auto& [key, set] : mRegistry.OverloadSets()) {
      if (set->kind != OverloadSet::Method) continue;
      // The owner's script name is the part of the key before the first '$'.
      const std::string owner = key.substr(0, key.find('$'));
      const auto found = mModel.classes.find(owner);
      // At this point classes holds only bound classes, so methods of other owners are skipped.
      if (found == mModel.classes.end()) continue;
      for (const auto& overload : set->overloads) {
        const std::string shown = owner + ":" + set->name;
        ApiCallable callable;
        // The object parameter is dropped from the count: "Vec:len()" bound with one parameter
        // (the object) is looked up as "Vec:len(0".
        if (Describe(*overload, 1, shown + "(" + std::to_string(overload->parameters.size() - 1), shown, callable)) {
          found->second.methods[set->name].push_back(std::move(callable));
        }
      }
    }
    for (const ClassRegistry::BoundMember& member : mRegistry.Members()) {
      const auto owner = mModel.classes.find(member.owner->scriptName);
      if (owner == mModel.classes.end()) continue;
      const std::string key = member.owner->scriptName + "." + member.name;
      // A member with no setter is read-only.
      ApiField field{member.name, ValueType(*member.accessor->memberType), "", !member.accessor->set};
      if (Entry* entry = Find(key)) {
        field.text = entry->text;
      } else {
        Problem("member '" + key + "' has no description");
      }
      owner->second.fields.push_back(std::move(field));
    }
    for (auto& [name, entry] : mModel.classes) {
      std::sort(entry.fields.begin(), entry.fields.end(), [](const ApiField& a, const ApiField& b) { return a.name < b.name; });
      // Overloads are put in order of parameter count; the stable sort keeps registry order among
      // equal arities.
      for (auto& [method, overloads] : entry.methods) SortByArity(overloads);
    }
  }

  static void SortByArity(std::vector<ApiCallable>& overloads) {
    std::stable_sort(overloads.begin(), overloads.end(),
                     [](const ApiCallable& a, const ApiCallable& b) { return a.parameters.size() < b.parameters.size(); });
  }

  void JoinFunctionsAndGlobals() {
    for (const auto& [key, set] : mRegistry.OverloadSets()) {
      if (set->kind != OverloadSet::Function) continue;
      for (const auto& overload : set->overloads) {
        ApiCallable callable;
        if (Describe(*overload, 0, set->name + "(" + std::to_string(overload->parameters.size()), set->name + "()", callable)) {
          mModel.functions[set->name].push_back(std::move(callable));
        }
      }
      // The count check avoids operator[] creating an empty list when no overload was described.
      if (mModel.functions.count(set->name)) SortByArity(mModel.functions[set->name]);
    }
    for (const ClassRegistry::BoundGlobal& global : mRegistry.Globals()) {
      ApiValue value{global.name, global.type->scriptName, "", ""};
      if (Entry* entry = Find(global.name)) {
        value.text = entry->text;
      } else {
        Problem("global '" + global.name + "' has no description");
      }
      mModel.globals.push_back(std::move(value));
    }
    std::sort(mModel.globals.begin(), mModel.globals.end(), [](const ApiValue& a, const ApiValue& b) { return a.name < b.name; });
  }

  // ---- the script side ----

  // Pushes the value a script-side name stands for (nil when missing), without raising.
  void PushValue(const DocName& name) {
    if (name.owner.empty()) {
      // A name with no owner is read straight from the globals.
      lua_getfield(mState, LUA_GLOBALSINDEX, name.member.c_str());
      return;
    }
    lua_getfield(mState, LUA_GLOBALSINDEX, name.owner.c_str());
    if (!lua_istable(mState, -1)) {
      lua_pop(mState, 1);
      lua_pushnil(mState);
      return;
    }
    lua_pushstring(mState, name.member.c_str());
    // The member is read with rawget, so the owner's metatable is not consulted.
    lua_rawget(mState, -2);
    lua_remove(mState, -2);
  }

  // A global the engine's scripts define must be in the state: a function where it is called.
  void CheckDefined(const Entry& entry) {
    if (!mState) return;
    // "Owner.field" without brackets is an instance field, so only the class table itself is
    // looked up.
    const bool instanceField = !entry.name.call && entry.name.separator == '.';
    DocName looked = entry.name;
    if (instanceField) {  // fields live on instances; the class must exist
      looked.member = looked.owner;
      looked.owner.clear();
    }
    const int top = lua_gettop(mState);
    PushValue(looked);
    int type = lua_type(mState, -1);
    // A class table made with Class() is called like a function.
    if ((type == LUA_TTABLE || type == LUA_TUSERDATA) && lua_getmetatable(mState, -1)) {
      lua_getfield(mState, -1, "__call");
      if (lua_isfunction(mState, -1)) type = LUA_TFUNCTION;
    }
    lua_settop(mState, top);
    // A missing name is reported; a callable description must also resolve to a function or a
    // callable table.
    if (type == LUA_TNIL) {
      Problem("'" + entry.name.Written() + "' is described but the scripts do not define it");
    } else if (entry.name.call && !instanceField && type != LUA_TFUNCTION) {
      Problem("'" + entry.name.Written() + "' is described as a function but is a " + lua_typename(mState, type));
    }
  }

  void AddScriptSide() {
    std::set<std::string> scriptClasses;
    for (const auto& [key, entry] : mEntries) {
      // Owners of script entries that are not bound classes are treated as script-defined classes.
      if (entry.kind == ApiDocKind::Script && entry.name.separator && !mBound.count(entry.name.owner)) {
        scriptClasses.insert(entry.name.owner);
      }
    }
    for (auto& [key, entry] : mEntries) {
      if (entry.kind == ApiDocKind::Binding) continue;
      // Every non-binding entry is counted as documented, whether or not the scripts define it.
      entry.used = true;
      const DocName& name = entry.name;
      if (entry.kind == ApiDocKind::Callback) {
        if (name.call) {
          mModel.callbacks[name.member].push_back(FromEntry(entry));
        } else {
          // A callback without brackets is a setting, typed by its ": type" or "any"; its value
          // stays empty.
          mModel.settings.push_back({name.member, name.result.empty() ? "any" : name.result, entry.text, ""});
        }
        continue;
      }
      CheckDefined(entry);
      if (name.separator) {
        // operator[] creates an unbound class for a script owner, or extends a bound class of that
        // name.
        ApiClass& owner = mModel.classes[name.owner];
        if (name.separator == ':') {
          owner.methods[name.member].push_back(FromEntry(entry));
        } else if (name.call) {
          owner.statics[name.member].push_back(FromEntry(entry));
        } else {
          owner.fields.push_back({name.member, name.result.empty() ? "any" : name.result, entry.text, false});
        }
      } else if (name.call) {
        mModel.functions[name.member].push_back(FromEntry(entry));
        // Script-defined constructors: a class called as a function.
        if (scriptClasses.count(name.member)) {
          mModel.classes[name.member].constructors.push_back(FromEntry(entry));
          mModel.classes[name.member].constructors.back().result = name.member;
          mModel.functions.erase(name.member);
        }
      } else if (scriptClasses.count(name.member)) {
        ApiClass& owner = mModel.classes[name.member];
        owner.text = entry.text;
        owner.example = entry.example;
        // The ": type" after a script class name is its parent: "Enemy: Actor" gives the parent
        // "Actor".
        if (!name.result.empty()) owner.parent = name.result;
      } else {
        AddValue(entry);
      }
    }
    // This catches script classes that have members but no paragraph of their own.
    for (auto& [name, entry] : mModel.classes) {
      if (!entry.bound && entry.text.empty()) Problem("script class '" + name + "' has no description");
    }
  }

  // A constant, or a table of codes whose entries are read from the state.
  void AddValue(const Entry& entry) {
    const std::string& name = entry.name.member;
    if (!mState) return;
    const int top = lua_gettop(mState);
    lua_getfield(mState, LUA_GLOBALSINDEX, name.c_str());
    if (lua_istable(mState, -1)) {
      ApiCodeTable table{name, entry.text, {}};
      lua_pushnil(mState);
      // lua_next pops the key and pushes the next pair; popping only the value keeps the key for
      // the next step. Only string-to-number pairs are kept.
      while (lua_next(mState, -2) != 0) {
        if (lua_type(mState, -2) == LUA_TSTRING && lua_type(mState, -1) == LUA_TNUMBER) {
          table.entries.emplace_back(lua_tostring(mState, -2), lua_tonumber(mState, -1));
        }
        lua_pop(mState, 1);
      }
      // Entries are ordered by value, then by name.
      std::sort(table.entries.begin(), table.entries.end(),
                [](const auto& a, const auto& b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
      mModel.codeTables.push_back(std::move(table));
    } else {
      ApiValue value{name, entry.name.result, entry.text, ""};
      if (lua_type(mState, -1) == LUA_TNUMBER) {
        const double number = lua_tonumber(mState, -1);
        char text[32];
        // "%.17g" keeps every digit of a double: 0.1 is written as "0.10000000000000001".
        std::snprintf(text, sizeof text, "%.17g", number);
        value.value = text;
        // Used only when no type was described: 3.0 gives "integer", 2.5 gives "number".
        if (value.type.empty()) value.type = number == std::floor(number) && std::fabs(number) < 1e15 ? "integer" : "number";
      } else if (lua_type(mState, -1) == LUA_TSTRING) {
        value.value = "\"" + std::string(lua_tostring(mState, -1)) + "\"";
        if (value.type.empty()) value.type = "string";
      }
      // A value that is neither a number nor a string gets "any" and no value text.
      if (value.type.empty()) value.type = "any";
      mModel.constants.push_back(std::move(value));
    }
    lua_settop(mState, top);
  }

  const ClassRegistry& mRegistry;
  lua_State* mState;
  // Bound classes by script name.
  std::map<std::string, const TypeRecord*> mBound;
  // For each type, the script names of the classes that convert to it.
  std::map<const TypeRecord*, std::set<std::string>> mConvertibleFrom;
  // Keyed by DocName::Key(); std::map keeps the iteration order fixed.
  std::map<std::string, Entry> mEntries;
  ApiModel mModel;
};

}  // namespace

// True for names that could be written bare in Lua: not empty, no leading digit, only letters,
// digits and '_', and not a reserved word.
bool IsLuaIdentifier(const std::string& name) {
  static const std::set<std::string> keywords = {"and",   "break", "do",     "else", "elseif", "end",   "false",
                                                 "for",   "function", "if", "in",   "local",  "nil",   "not",
                                                 "or",    "repeat", "return", "then", "true",  "until", "while"};
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return !keywords.count(name);
}

ApiModel BuildApiModel(const ClassRegistry& registry, lua_State* L, const std::vector<ApiDocTable>& docs) {
  // The builder is a temporary, so Build's std::move of its model leaves nothing to reuse.
  ApiModel model = ModelBuilder(registry, L).Build(docs);
  std::sort(model.constants.begin(), model.constants.end(), [](const ApiValue& a, const ApiValue& b) { return a.name < b.name; });
  std::sort(model.codeTables.begin(), model.codeTables.end(),
            [](const ApiCodeTable& a, const ApiCodeTable& b) { return a.name < b.name; });
  std::sort(model.settings.begin(), model.settings.end(), [](const ApiValue& a, const ApiValue& b) { return a.name < b.name; });
  // Fields of bound classes were already sorted in JoinClasses.
  for (auto& [name, entry] : model.classes) {
    if (!entry.bound) {
      std::sort(entry.fields.begin(), entry.fields.end(), [](const ApiField& a, const ApiField& b) { return a.name < b.name; });
    }
  }
  return model;
}

}  // namespace Nimbic
