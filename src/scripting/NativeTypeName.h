#pragma once
// Readable names of native types for the binding messages ("C++ type: ...").
#include <string>
#include <typeinfo>

namespace Nimbic {

std::string NativeTypeName(const std::type_info& type);

}  // namespace Nimbic
