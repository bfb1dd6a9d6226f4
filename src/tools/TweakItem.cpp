/*
 * Builds the lines a bar holds and moves values between a line's shown copy and its binding. In
 * Read and Write a pointer binding is used before the callbacks, and only Variable lines take
 * part, so buttons and separators are left alone.
 */
#include "tools/TweakItem.h"

namespace Nimbic {

TweakItem TweakItem::Variable(std::string name, TweakType type, void* pointer, bool readOnly) {
  TweakItem item;
  item.kind = Kind::Variable;
  item.name = std::move(name);
  // The shown copy is made with the variable's type, so Data points at bytes or at a string to
  // match what the binding holds.
  item.value = TweakValue(type);
  item.pointer = pointer;
  item.readOnly = readOnly;
  return item;
}

TweakItem TweakItem::CallbackVariable(std::string name, TweakType type, TweakSetCallback set, TweakGetCallback get,
                                      void* client) {
  TweakItem item;
  item.kind = Kind::Variable;
  item.name = std::move(name);
  item.value = TweakValue(type);
  item.set = set;
  item.get = get;
  item.client = client;
  // Without a set-callback there is nowhere to put an edit.
  item.readOnly = set == nullptr;
  return item;
}

TweakItem TweakItem::Button(std::string name, TweakButtonCallback callback, void* client) {
  TweakItem item;
  item.kind = Kind::Button;
  item.name = std::move(name);
  item.button = callback;
  item.client = client;
  return item;
}

TweakItem TweakItem::Separator(std::string name) {
  TweakItem item;
  item.kind = Kind::Separator;
  item.name = std::move(name);
  return item;
}

void TweakItem::Read() {
  if (kind != Kind::Variable) return;
  if (pointer) {
    value.ReadFrom(pointer);
  } else if (get) {
    get(value.Data(), client);
  }
}

void TweakItem::Write() {
  if (kind != Kind::Variable || readOnly) return;
  if (pointer) {
    value.WriteTo(pointer);
  } else if (set) {
    set(value.Data(), client);
  }
}

bool TweakItem::SetProperty(const std::string& key, const std::string& text) {
  // Only label is accepted, so any other key makes a Define aimed at this line fail.
  if (key != "label") return false;
  label = text;
  hasLabel = true;
  return true;
}

}  // namespace Nimbic
