-- Deletion as scripts see it. Native objects go to the engine's delete, and where that happened
-- is remembered in "$deleted_stack_traces$", so that a second delete of the same object says
-- where the first one was. Script objects (tables) get their OnDelete called instead: the
-- engine leaves tables to the collector, and destructable proxies hand their table here.

local engineDelete = delete

function delete(...)
  local object = ...
  if select("#", ...) == 1 and type(object) == "table" then
    local onDelete = object.OnDelete
    if type(onDelete) == "function" then
      onDelete(object)
    end
    return
  end
  -- Protected, so that an error names the caller's line rather than this one.
  local ok, message = pcall(engineDelete, ...)
  if not ok then
    error(message, 2)
  end
  if type(object) == "userdata" then
    _G["$deleted_stack_traces$"][object] = debug.traceback("first deleted here:", 2)
  end
end

-- Deletes a native object only if the script owns it (a reference to an engine-owned object is
-- left alone). Returns true when the object was deleted.
function DeleteIfOwned(object)
  if type(object) ~= "userdata" then
    return false
  end
  local meta = getmetatable(object)
  if not meta or type(rawget(meta, "__gc")) ~= "function" then
    return false
  end
  delete(object)
  return true
end
