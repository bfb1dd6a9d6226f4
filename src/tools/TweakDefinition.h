#pragma once
// A definition string as the bars read it: a target ("Bar" or "Bar/Variable", either part may
// be quoted) followed by property assignments "key = value", where a value with spaces is quoted
// with ', " or `. Any run of whitespace separates the parts, so "Console  visible = true " parses.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Nimbic {

struct TweakDefinition {
  std::string bar;
  std::string variable;  // empty when the definition is for the bar itself
  std::vector<std::pair<std::string, std::string>> assignments;

  // False for text that is not a definition: no target, an assignment without '=' or value,
  // or a quote that is never closed.
  static bool Parse(std::string_view text, TweakDefinition& definition);
};

}  // namespace Nimbic
