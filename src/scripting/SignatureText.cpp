/*
 * Writes bound types and overloads in the reference notation: ScriptTypeText maps one type,
 * ParameterTypeText appends the convertible classes, and CallFormText joins these into one call
 * form.
 */
#include "scripting/SignatureText.h"

#include <set>

#include "scripting/BindingRecords.h"
#include "scripting/ClassRegistry.h"

namespace Nimbic {

std::string ScriptTypeText(const TypeRecord& type) {
  if (type.isClass) return type.scriptName;
  const std::string& name = type.nativeName;
  if (name == "bool") return "boolean";
  // Matching is by substring, so any native name containing "string" or "char const*" reads as
  // string; every other non-class type except bool reads as number.
  if (name.find("char const*") != std::string::npos || name.find("string") != std::string::npos) return "string";
  return "number";
}

std::string ParameterTypeText(const ClassRegistry& registry, const TypeRecord& type) {
  std::string text = ScriptTypeText(type);
  if (!type.isClass) return text;
  std::set<std::string> convertible;
  for (const auto& [key, from] : registry.Types()) {
    if (!from->bound) continue;
    for (const TypeRecord::Conversion& conversion : from->conversions) {
      // Matching is by record address, and only bound types are counted; the set drops duplicates
      // and sorts the names.
      if (conversion.to == &type) convertible.insert(from->scriptName);
    }
  }
  for (const std::string& name : convertible) text += "|" + name;
  return text;
}

std::string CallFormText(const ClassRegistry& registry, const std::string& callee, const Overload& overload,
                         std::size_t skipped, bool withConversions) {
  std::string text = callee + "(";
  for (std::size_t i = skipped; i < overload.parameters.size(); ++i) {
    const std::size_t position = i - skipped;
    if (position > 0) text += ", ";
    // Names are indexed from after the skip: with skipped 1, three parameters and one name, the
    // last parameter prints as arg2.
    text += position < overload.parameterNames.size() ? overload.parameterNames[position]
                                                      : "arg" + std::to_string(position + 1);
    const TypeRecord& type = *overload.parameters[i];
    text += ": " + (withConversions ? ParameterTypeText(registry, type) : ScriptTypeText(type));
  }
  text += ")";
  if (overload.result) text += " → " + ScriptTypeText(*overload.result);
  return text;
}

}  // namespace Nimbic
