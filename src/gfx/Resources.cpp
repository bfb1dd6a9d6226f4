/*
 * Maps each vertex declaration element type to its size in bytes; any type not listed yields 0.
 */
#include "gfx/Resources.h"

namespace Nimbic::gfx {

uint32_t DeclTypeSize(uint32_t type) {
  switch (type) {
    case DeclFloat1: case DeclColor: case DeclUByte4: case DeclShort2: case DeclUByte4N: case DeclShort2N:
    case DeclUShort2N: case DeclFloat16x2:
      return 4;
    case DeclFloat2: case DeclShort4: case DeclShort4N: case DeclUShort4N: case DeclFloat16x4:
      return 8;
    case DeclFloat3:
      return 12;
    case DeclFloat4:
      return 16;
    // These packed three-component types still occupy a single 4-byte word.
    case DeclUDec3: case DeclDec3N:
      return 4;
    default:
      return 0;
  }
}

}  // namespace Nimbic::gfx
