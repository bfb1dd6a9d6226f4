-- Globals every game script relies on: the tables and functions the engine calls each frame,
-- and an optional strict mode that catches misspelt globals.
--
-- Runs before the engine binds its classes: Engine, Object and Component are only used inside
-- functions, never at load time.

-- Called once per frame before the game objects update; games may replace it.
FrameCount = 0
function GlobalLogicUpdate()
  FrameCount = FrameCount + 1
end

-- Functions called every frame after the game objects, by key.
_G["$update_functions$"] = _G["$update_functions$"] or {}
-- Per-object update functions, keyed by their game object (filled by GameObject).
_G["$game_object_updates$"] = _G["$game_object_updates$"] or {}
-- Where each deleted native object was deleted, for the multiple-delete message. Weak keys:
-- an entry goes away with its object.
_G["$deleted_stack_traces$"] = setmetatable({}, { __mode = "k" })

function AddUpdateFunction(key, update)
  _G["$update_functions$"][key] = update
end

function RemoveUpdateFunction(key)
  _G["$update_functions$"][key] = nil
end

-- With STRICT_GLOBALS set, reading a global that does not exist from inside a function is an
-- error instead of a silent nil. The globals table already has a metatable whose __index finds
-- the engine's bound functions; it is kept in front, so strict mode never hides them and costs
-- nothing on their lookup.
-- Libraries loaded with require are left alone: many probe for optional globals (jit, lfs, ...)
-- on purpose. The engine enters every module's source in "$module_sources$".
local function IsModuleSource(source)
  local sources = rawget(_G, "$module_sources$")
  return type(sources) == "table" and sources[source] == true
end

local function ReadMissing(name)
  if rawget(_G, "STRICT_GLOBALS") then
    local caller = debug.getinfo(3, "S")
    if caller and caller.what == "Lua" and not IsModuleSource(caller.source) then
      error("read of undefined global '" .. tostring(name) .. "'", 3)
    end
  end
  return nil
end

local globalsMeta = getmetatable(_G) or {}
local boundLookup = globalsMeta.__index
if type(boundLookup) == "table" and getmetatable(boundLookup) == nil then
  -- Not tail calls: ReadMissing looks three levels up for the reader.
  setmetatable(boundLookup, {
    __index = function(_, name)
      local value = ReadMissing(name)
      return value
    end,
  })
else
  globalsMeta.__index = function(globals, name)
    local value
    if type(boundLookup) == "function" then
      value = boundLookup(globals, name)
    elseif type(boundLookup) == "table" then
      value = boundLookup[name]
    end
    if value == nil then
      value = ReadMissing(name)
    end
    return value
  end
end
setmetatable(_G, globalsMeta)
