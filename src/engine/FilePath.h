#pragma once
// Game data names paths the Windows way ("..\assets\models\x.bin"); these helpers turn them into
// paths this system opens, and find a file whose name differs only in letter case.
#include <string>
#include <string_view>

namespace Nimbic {

// Backslashes become '/'.
std::string NormalizePath(std::string_view path);

// The path of an existing file that matches path when letter case is ignored, component by
// component; path itself (normalized) when it exists as written or nothing matches.
std::string ResolvePathCaseInsensitive(std::string_view path);

}  // namespace Nimbic
