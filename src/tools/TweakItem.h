#pragma once
// One line of a debug bar: a variable bound by pointer or by callbacks, a button (a plain text
// line when it has no callback) or a separator.
#include <string>

#include "tools/TweakValue.h"

namespace Nimbic {

using TweakSetCallback = void (*)(const void* value, void* client);
using TweakGetCallback = void (*)(void* value, void* client);
using TweakButtonCallback = void (*)(void* client);
// Copies an engine string into a string the bars own; string get-callbacks write through it.
using TweakStringCopy = void (*)(std::string& destination, const std::string& source);

struct TweakItem {
  enum class Kind { Variable, Button, Separator };

  static TweakItem Variable(std::string name, TweakType type, void* pointer, bool readOnly);
  static TweakItem CallbackVariable(std::string name, TweakType type, TweakSetCallback set, TweakGetCallback get,
                                    void* client);
  static TweakItem Button(std::string name, TweakButtonCallback callback, void* client);
  static TweakItem Separator(std::string name);

  // The text shown before the value: the label when one was defined, otherwise the name.
  const std::string& ShownLabel() const { return hasLabel ? label : name; }
  bool IsEditable() const { return kind == Kind::Variable && !readOnly; }
  // Pulls the bound value into the shown copy.
  void Read();
  // Pushes the shown copy to the bound value; nothing for a read-only variable.
  void Write();
  // Applies one property assignment ("label"); false for a property a line does not have.
  bool SetProperty(const std::string& key, const std::string& value);

  Kind kind = Kind::Separator;
  std::string name;
  std::string label;
  bool hasLabel = false;
  bool readOnly = true;
  TweakValue value;
  void* pointer = nullptr;
  TweakSetCallback set = nullptr;
  TweakGetCallback get = nullptr;
  TweakButtonCallback button = nullptr;
  void* client = nullptr;
};

}  // namespace Nimbic
