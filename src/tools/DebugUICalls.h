#pragma once
// The debug UI's named functions as other managers call them: the signatures they are
// registered with, and typed helpers for variables, so that the type name handed over always
// matches the pointer or callbacks beside it and the bars never read a value at the wrong size.
#include <string>

#include "engine/RTTI_Object.h"
#include "tools/TweakItem.h"
#include "tools/TweakType.h"

namespace Nimbic::DebugUICalls {

using NameCall = void(const std::string& bar);
using BarTextCall = void(const std::string& bar, const std::string& text);
using MoveBarCall = void(const std::string& bar, int x, int y);
using AddVariableCall = void(const std::string& bar, const std::string& name, const std::string& type, void* value);
using AddVariableCallbackCall = void(const std::string& bar, const std::string& name, const std::string& type,
                                     TweakSetCallback set, TweakGetCallback get, void* client);
using AddButtonCall = void(const std::string& bar, const std::string& name, TweakButtonCallback callback,
                           void* client);
using SetVariablePropertyCall = void(const std::string& bar, const std::string& name, const std::string& text);
using ClickEventCall = void(int x, int y);
using StringCopyCall = TweakStringCopy();

template <class T>
void AddVariableReadOnly(RTTI_Object& debugUI, const std::string& bar, const std::string& name, const T& value) {
  CallNamed<AddVariableCall>(debugUI, "AddVariableReadOnly", bar, name, std::string(TweakTypeOf<T>::kName),
                             const_cast<void*>(static_cast<const void*>(&value)));
}

template <class T>
void AddVariableReadWrite(RTTI_Object& debugUI, const std::string& bar, const std::string& name, T& value) {
  CallNamed<AddVariableCall>(debugUI, "AddVariableReadWrite", bar, name, std::string(TweakTypeOf<T>::kName),
                             static_cast<void*>(&value));
}

// Set and Get see the value as T; client is handed to both.
//   AddVariableCallback<std::string, &SetCommand, &GetCommand>(debugUI, "Console", "Command", this);
template <class T, void (*Set)(const T& value, void* client), void (*Get)(T& value, void* client)>
void AddVariableCallback(RTTI_Object& debugUI, const std::string& bar, const std::string& name, void* client) {
  const TweakSetCallback set = [](const void* value, void* c) { Set(*static_cast<const T*>(value), c); };
  const TweakGetCallback get = [](void* value, void* c) { Get(*static_cast<T*>(value), c); };
  CallNamed<AddVariableCallbackCall>(debugUI, "AddVariableCallback", bar, name, std::string(TweakTypeOf<T>::kName),
                                     set, get, client);
}

}  // namespace Nimbic::DebugUICalls
