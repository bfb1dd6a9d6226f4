/*
 * Parses a definition string with a small scanner that skips whitespace before each token and
 * reads each word either as quoted text or as a run up to a stop character. Parse reads the bar
 * name, then an optional '/' and variable, then key '=' value pairs until only whitespace is left.
 * It resets the output first, so a failed parse leaves a fresh or partly filled definition.
 */
#include "tools/TweakDefinition.h"

#include <cctype>

namespace Nimbic {
namespace {

bool IsQuote(char c) { return c == '\'' || c == '"' || c == '`'; }
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : mText(text) {}

  void SkipSpaces() {
    while (mAt < mText.size() && IsSpace(mText[mAt])) ++mAt;
  }
  bool AtEnd() {
    SkipSpaces();
    return mAt >= mText.size();
  }
  bool Take(char c) {
    SkipSpaces();
    if (mAt >= mText.size() || mText[mAt] != c) return false;
    ++mAt;
    return true;
  }
  // A quoted text, or a run of characters up to whitespace or one of the stop characters.
  bool Word(std::string& word, std::string_view stops) {
    SkipSpaces();
    word.clear();
    if (mAt >= mText.size()) return false;
    if (IsQuote(mText[mAt])) {
      const char quote = mText[mAt++];
      const std::size_t end = mText.find(quote, mAt);
      // An unclosed quote fails the word instead of taking the rest of the text.
      if (end == std::string_view::npos) return false;
      word.assign(mText.substr(mAt, end - mAt));
      mAt = end + 1;
      return true;
    }
    const std::size_t start = mAt;
    while (mAt < mText.size() && !IsSpace(mText[mAt]) && stops.find(mText[mAt]) == std::string_view::npos) ++mAt;
    word.assign(mText.substr(start, mAt - start));
    // An unquoted word needs at least one character, while a quoted one may be empty, as in ''.
    return mAt > start;
  }

 private:
  std::string_view mText;
  std::size_t mAt = 0;
};

}  // namespace

bool TweakDefinition::Parse(std::string_view text, TweakDefinition& definition) {
  definition = TweakDefinition();
  Scanner scanner(text);
  if (!scanner.Word(definition.bar, "/")) return false;
  if (scanner.Take('/') && !scanner.Word(definition.variable, "=")) return false;
  while (!scanner.AtEnd()) {
    std::string key, value;
    if (!scanner.Word(key, "=") || !scanner.Take('=') || !scanner.Word(value, "")) return false;
    definition.assignments.emplace_back(std::move(key), std::move(value));
  }
  return true;
}

}  // namespace Nimbic
