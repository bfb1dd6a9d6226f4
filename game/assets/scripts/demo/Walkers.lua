-- Characters that walk by themselves over the navigation mesh: each has a Navigation component
-- that heads for the best of the targets (the nearest, as every target scores by distance),
-- walks around what the mesh leaves out, stands a moment when it arrives and sends that
-- target somewhere else.

DemoTargets = { list = {}, byId = {} }

local TARGET_REACH = 1.3
local MIN_HOP = 10 -- a target moves at least this far when it is reached

function DemoTargets.Add(x, z)
  local target = GameObject("target")
  target.place = DoNothing(target.object, Vector3(x, 0, z))
  target:AddComponent(target.place, "Physics")
  target.goal = Target(target.object)
  target.goal:consider_distance(true)
  target.goal:set_maximum_distance(80)
  target:AddComponent(target.goal, "AI")
  target.x, target.z = x, z
  DemoTargets.list[#DemoTargets.list + 1] = target
  DemoTargets.byId[target.goal:GetID()] = target
  return target
end

-- Sends target to a free spot of the level far enough from where it was.
function DemoTargets.Move(target)
  local spots = DemoLevel.TARGET_SPOTS
  for _ = 1, 20 do
    local spot = spots[math.random(#spots)]
    local hop = math.sqrt((spot[1] - target.x) ^ 2 + (spot[2] - target.z) ^ 2)
    local taken = false
    for _, other in ipairs(DemoTargets.list) do
      if other ~= target and other.x == spot[1] and other.z == spot[2] then taken = true end
    end
    if hop >= MIN_HOP and not taken then
      target.x, target.z = spot[1], spot[2]
      target.place:SetPosition(Vector3(target.x, 0, target.z))
      return
    end
  end
end

DemoWalker = Class(DemoCharacter)

function DemoWalker:Init(name, x, z)
  DemoCharacter.Init(self, name, x, z, 0)
  self.nav = Navigation(self.object)
  self.nav:SetWidth(0.6)
  self:AddComponent(self.nav, "AI")
  self.rest = 0
  self.arrivals = 0
end

function DemoWalker:Update()
  local dt = DemoTimeStep()
  local p = self:GetPosition()
  self.target = DemoTargets.byId[self.nav:GetTargetID()]
  if self.rest > 0 then
    self.rest = self.rest - dt
    self:Walk(0, 0, 0, dt)
  elseif self.target and math.sqrt((self.target.x - p.x) ^ 2 + (self.target.z - p.z) ^ 2) < TARGET_REACH then
    self.arrivals = self.arrivals + 1
    self.rest = DEMO.walkerRest
    DemoTargets.Move(self.target)
    self:Walk(0, 0, 0, dt)
  else
    local waypoint = self.nav:Navigate()
    self.waypoint = waypoint
    self:Walk(waypoint.x - p.x, waypoint.z - p.z, DEMO.walkerSpeed, dt)
  end
  DemoCharacter.Update(self)
end
