#pragma once
// How script types and call forms are written for people: the script API reference's notation
// ("Camera:SetFOV(arg1: number)", "Vector3(x: number, y: number, z: number)"), shared by the
// messages that list the forms a name accepts, so both read the same.
#include <cstddef>
#include <string>

namespace Nimbic {

class ClassRegistry;
struct Overload;
struct TypeRecord;

// "number", "string", "boolean", or a class's script name.
std::string ScriptTypeText(const TypeRecord& type);
// What a parameter accepts: its script type, and for a class each class convertible to it,
// after a "|", in name order.
std::string ParameterTypeText(const ClassRegistry& registry, const TypeRecord& type);
// One call form: callee(name: type, ...) and " → result" when something is returned. The first
// `skipped` parameters (a method's object) are left out; a parameter without a name is "argN".
// withConversions: a class parameter also lists the classes convertible to it (operators take
// none).
std::string CallFormText(const ClassRegistry& registry, const std::string& callee, const Overload& overload,
                         std::size_t skipped, bool withConversions = true);

}  // namespace Nimbic
