#pragma once
// Symbolic names and descriptions of the result codes the device layer reports:
// the Direct3D codes scripts and callers know, and OpenGL's own errors.

namespace Nimbic {

struct ResultCodeText {
  const char* name;
  const char* description;
};

// Unknown codes get a generic name and description; never null.
ResultCodeText DescribeResultCode(long code);

}  // namespace Nimbic
