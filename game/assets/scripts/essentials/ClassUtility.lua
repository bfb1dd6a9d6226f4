-- Script classes. Class() makes a class table; calling the class makes an instance and runs its
-- Init with the call's arguments. Class(Base) inherits Base's functions, and Base.Init(self, ...)
-- calls the base's initialisation from a derived Init.

function Class(base)
  local class = {}
  class.__index = class
  class.Base = base
  setmetatable(class, {
    __index = base,
    __call = function(cls, ...)
      local instance = setmetatable({}, cls)
      if instance.Init then
        instance:Init(...)
      end
      return instance
    end,
  })
  return class
end

-- True when object is an instance of class or of a class derived from it.
function IsInstanceOf(object, class)
  if type(object) ~= "table" then
    return false
  end
  local current = getmetatable(object)
  while current do
    if current == class then
      return true
    end
    current = current.Base
  end
  return false
end

-- A proxy for a script object that is torn down when the collector takes it or delete is called
-- on it: its OnDelete runs once, and every later use raises the deleted-object error.
function MakeDestructable(instance)
  return _G["$make_destructable_table$"](instance)
end
