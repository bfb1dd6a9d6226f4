#pragma once
// Process-wide map from component type name (the manager names) to a slot index.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Nimbic {

class ComponentTypeRegistry {
 public:
  static ComponentTypeRegistry& Instance();

  // Gives name the next index; a name already present keeps its index.
  unsigned Add(const std::string& name);
  std::optional<unsigned> Find(std::string_view name) const;
  unsigned Count() const { return mNextIndex; }

 private:
  std::map<std::string, unsigned, std::less<>> mIndices;
  unsigned mNextIndex = 0;
};

inline std::optional<unsigned> GetComponentTypeIndex(std::string_view name) {
  return ComponentTypeRegistry::Instance().Find(name);
}

}  // namespace Nimbic
