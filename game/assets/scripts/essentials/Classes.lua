-- GameObject: a script object holding an engine Object and its components. Its Update runs every
-- frame from "$game_object_updates$"; Delete defers the destruction to the end of the frame
-- ("CleanUpDeletedObjects"), so that no update of the same frame meets a destroyed object.

GameObject = Class()

local pendingDeletes = {}

function GameObject:Init(name)
  self.name = name or "GameObject"
  self.object = Object()
  self.components = {}
  local gameObject = self
  _G["$game_object_updates$"][self] = function()
    gameObject:Update()
  end
end

-- Derived classes and instances replace this.
function GameObject:Update() end

-- Attaches component under typeName (a manager's name). The game object deletes it with itself.
function GameObject:AddComponent(component, typeName)
  self.object:AddComponent(component, typeName)
  self.components[typeName] = component
end

function GameObject:Get(typeName)
  return self.object:Get(typeName)
end

function GameObject:Has(typeName)
  return self.object:Has(typeName)
end

function GameObject:IsDeleted()
  return self.object == nil
end

-- Stops the updates now; the components and the Object are deleted at the end of the frame.
function GameObject:Delete()
  if self.pendingDelete or self.object == nil then
    return
  end
  self.pendingDelete = true
  _G["$game_object_updates$"][self] = nil
  pendingDeletes[#pendingDeletes + 1] = self
end

function GameObject:Destroy()
  for typeName, component in pairs(self.components) do
    DeleteIfOwned(component)
    self.components[typeName] = nil
  end
  delete(self.object)
  self.object = nil
end

function CleanUpDeletedObjects()
  -- Objects deleted by an OnDelete below wait for the next frame.
  local deleting = pendingDeletes
  pendingDeletes = {}
  for _, gameObject in ipairs(deleting) do
    gameObject:Destroy()
  end
end
