/*
 * Looks up a result code's symbolic name and description in a fixed table of common COM codes,
 * Direct3D and D3DX errors, and OpenGL error values.
 */
#include "engine/ResultCodes.h"

#include <cstdint>

namespace Nimbic {
namespace {

// One row: the code's 32-bit value and its two texts.
struct Entry {
  uint32_t code;
  ResultCodeText text;
};

// The lookup scans every row and takes the first match, so row order only matters if a code
// appears twice.
constexpr Entry kCodes[] = {
    {0x00000000u, {"S_OK", "The call succeeded."}},
    {0x80004005u, {"E_FAIL", "An undetermined error occurred."}},
    {0x80070057u, {"E_INVALIDARG", "An invalid parameter was passed to the function."}},
    {0x8007000Eu, {"E_OUTOFMEMORY", "Could not allocate sufficient memory to complete the call."}},
    {0x80004001u, {"E_NOTIMPL", "The function is not implemented."}},
    {0x88760868u, {"D3DERR_DEVICELOST", "The device has been lost but cannot be reset at this time."}},
    {0x88760869u, {"D3DERR_DEVICENOTRESET", "The device has been lost but can be reset at this time."}},
    {0x8876086Au, {"D3DERR_NOTAVAILABLE", "This device does not support the queried technique."}},
    {0x8876086Cu, {"D3DERR_INVALIDCALL", "Invalid call."}},
    {0x8876086Du, {"D3DERR_DRIVERINVALIDCALL", "Not used."}},
    {0x8876017Cu, {"D3DERR_OUTOFVIDEOMEMORY", "Out of video memory."}},
    {0x88760827u, {"D3DERR_WRONGTEXTUREFORMAT", "The pixel format of the texture surface is not valid."}},
    {0x88760B54u, {"D3DXERR_CANNOTMODIFYINDEXBUFFER", "The index buffer cannot be modified."}},
    {0x88760B59u, {"D3DXERR_INVALIDDATA", "The data is invalid."}},
    {0x00000500u, {"GL_INVALID_ENUM", "An unacceptable value was specified for an enumerated argument."}},
    {0x00000501u, {"GL_INVALID_VALUE", "A numeric argument is out of range."}},
    {0x00000502u, {"GL_INVALID_OPERATION", "The specified operation is not allowed in the current state."}},
    {0x00000503u, {"GL_STACK_OVERFLOW", "An operation would have overflowed a stack (debug groups left open)."}},
    {0x00000504u, {"GL_STACK_UNDERFLOW", "An operation would have underflowed a stack."}},
    {0x00000505u, {"GL_OUT_OF_MEMORY", "There is not enough memory left to execute the command."}},
    {0x00000506u,
     {"GL_INVALID_FRAMEBUFFER_OPERATION", "The framebuffer object is not complete."}},
};

}  // namespace

ResultCodeText DescribeResultCode(long code) {
  // Converting to uint32_t makes a failure code held in a negative long equal its unsigned key in
  // the table. A wider long is cut to its low 32 bits.
  const auto key = static_cast<uint32_t>(code);
  for (const Entry& entry : kCodes) {
    if (entry.code == key) return entry.text;
  }
  // These are string literals, so the returned pointers stay valid and are never null.
  return {"Unknown", "Unknown error."};
}

}  // namespace Nimbic
