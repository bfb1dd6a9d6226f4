#include "engine/NamedFunction.h"

#include <vector>

namespace Nimbic {

void NamedFunctionTable::Add(std::string name, const NamedFunction& function) {
  mFunctions.try_emplace(std::move(name), function);
}

const NamedFunction* NamedFunctionTable::Find(std::string_view name) const {
  auto found = mFunctions.find(name);
  return found == mFunctions.end() ? nullptr : &found->second;
}

std::string NamedFunctionName(std::string_view expressionText) {
  const auto colon = expressionText.rfind(':');
  return std::string(colon == std::string_view::npos ? expressionText : expressionText.substr(colon + 1));
}

NamedFunctionTable* CreateProcessFunctionTable() {
  static auto* tables = new std::vector<std::unique_ptr<NamedFunctionTable>>;
  tables->push_back(std::make_unique<NamedFunctionTable>());
  return tables->back().get();
}

}  // namespace Nimbic
