#pragma once
// Parameter names of a constructor, read from the parameter list text it was bound with,
// e.g. "Object* parent_object, D3DXVECTOR3& position".
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace Nimbic {

// The names in order; an empty text gives no names. A parameter without a name (a piece with
// fewer than two tokens once qualifiers are dropped and compound types joined) makes the
// whole list invalid: the result is empty.
std::optional<std::vector<std::string>> ParseParameterNames(std::string_view text);

}  // namespace Nimbic
