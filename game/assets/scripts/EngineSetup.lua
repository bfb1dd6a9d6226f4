-- Engine settings, read before the managers start.

-- Game time runs at real speed; lower it to watch a scene in slow motion.
Engine:SetSpeedScale(1.0)

-- A second delete of one object is an error that names where the first happened; set this to
-- any value to have it ignored instead.
ALLOW_MULTI_DELETE = nil

-- Set to true to make reading an undefined global inside a function an error.
STRICT_GLOBALS = false

-- Set to true to let scripts require LuaJIT's FFI ("ffi" and "string.buffer"). It gives up the
-- engine's safety: FFI code touches raw memory, so one mistake crashes the engine instead of
-- being a script error. Read once this file has run; PUC Lua builds have no FFI.
ALLOW_FFI = false

-- The largest width or height of a texture, in pixels (1 to 16384); larger pictures are refused
-- with one line instead of being decoded.
MAX_TEXTURE_SIZE = 8192
