#include "scripting/ParameterText.h"

#include <array>

namespace Nimbic {
namespace {

bool IsSeparator(char c) { return c == '*' || c == '&' || c == ' '; }

bool IsQualifier(std::string_view token) {
  return token == "const" || token == "struct" || token == "class" || token == "typename";
}

// Word pairs that name one built-in type and so count as one token.
bool FormsOneType(std::string_view first, std::string_view second) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kPairs{{
      {"long", "long"}, {"long", "double"}, {"unsigned", "char"}, {"signed", "char"}, {"unsigned", "short"},
      {"signed", "short"}, {"unsigned", "int"}, {"signed", "int"}, {"unsigned", "long"}, {"signed", "long"},
  }};
  for (const auto& [a, b] : kPairs) {
    if (first == a && second == b) return true;
  }
  return false;
}

std::vector<std::string_view> Tokens(std::string_view piece) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= piece.size(); ++i) {
    if (i == piece.size() || IsSeparator(piece[i])) {
      std::string_view token = piece.substr(start, i - start);
      // A word that completes a two-word type joins the token before it (whose text no longer
      // matters: only the count and the last token do).
      const bool joins = !tokens.empty() && FormsOneType(tokens.back(), token);
      if (!token.empty() && !IsQualifier(token) && !joins) tokens.push_back(token);
      start = i + 1;
    }
  }
  return tokens;
}

}  // namespace

std::optional<std::vector<std::string>> ParseParameterNames(std::string_view text) {
  std::vector<std::string> names;
  if (text.empty()) return names;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i != text.size() && text[i] != ',') continue;
    const std::vector<std::string_view> tokens = Tokens(text.substr(start, i - start));
    if (tokens.size() < 2) return std::nullopt;
    names.emplace_back(tokens.back());
    start = i + 1;
  }
  return names;
}

}  // namespace Nimbic
