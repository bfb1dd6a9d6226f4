-- The level: one model drawn and collided with as a static mesh, and a stack of boxes that
-- fall over when something walks into them. A box that lands hard knocks and raises dust.

DemoLevel = {
  -- On the level of models/sources: floor x and z -20..20, walls inside +-19.5, blocks at
  -- (-6, -6), (7, -9), (-9, 7) and (3, 9), a ramp up to the platform in the +x +z corner.
  PLAYER_START = { x = 0, z = -12, heading = 0 },
  GUEST_START = { x = 3, z = -12 },  -- the second engine's player in the networked mode
  INSIDE = 19.1,                     -- a character's centre stays within this of the middle
  STACK = { x = 0, z = -6 },          -- the box pyramid stands in front of the player
  BEACON = { x = -3, z = 2 },
  WALKER_STARTS = { { -14, 6 }, { 14, -8 }, { -15, -14 } },
  -- Where walkers' targets go: open floor on the navigation mesh, one on the platform.
  TARGET_SPOTS = {
    { -16, -16 }, { -2, -16 }, { 14, -16 }, { 16, -2 }, { 10, 2 }, { -15, 0 },
    { -4, 6 }, { -16, 16 }, { -2, 16 }, { 8, 15 }, { 15.75, 15.75 }, { -11, -10 },
  },
  boxes = {},
  knocked = 0,
}

local BOX_SIZE = 1.0
local KNOCK_SPEED = 2.5 -- falling faster than this and stopping is a landing heard

DemoBox = Class(GameObject)

function DemoBox:Init(index, x, y, z)
  GameObject.Init(self, "box " .. index)
  self.index = index
  self.body = DynamicObject(self.object, Vector3(x, y, z), Vector3(BOX_SIZE, BOX_SIZE, BOX_SIZE))
  self:AddComponent(self.body, "Physics")
  local display = DisplayInfo(self.object, "box")
  display:SetScale(BOX_SIZE * 0.5) -- the box model is two units wide
  self:AddComponent(display, "Graphics")
  self.sound = Sound3D(self.object)
  self:AddComponent(self.sound, "Audio")
  self.start = { x = x, y = y, z = z }
  self.fallSpeed = 0
end

function DemoBox:Update()
  local p = self.body:GetPosition()
  local v = self.body:GetVelocity()
  if self.fallSpeed > KNOCK_SPEED and v.y > -0.5 then
    self.sound:PlaySoundVolume("knock", math.min(1, self.fallSpeed / 8))
    DemoEffects.Dust(p.x, p.y - BOX_SIZE * 0.5, p.z)
  end
  self.fallSpeed = math.max(0, -v.y)
  if not self.knocked then
    local moved = math.sqrt((p.x - self.start.x) ^ 2 + (p.z - self.start.z) ^ 2)
    if moved > BOX_SIZE * 0.6 or self.start.y - p.y > BOX_SIZE * 0.4 then
      self.knocked = true
      DemoLevel.knocked = DemoLevel.knocked + 1
      print(("Demo: box %d knocked over (%d of %d)"):format(self.index, DemoLevel.knocked, #DemoLevel.boxes))
    end
  end
end

function DemoLevel.Build()
  local level = GameObject("level")
  level:AddComponent(StaticMesh(level.object, "level"), "Physics")
  level:AddComponent(DisplayInfo(level.object, "level"), "Graphics")
  DemoLevel.object = level
  -- The border wall is low enough to jump over: unseen bodies stand on it, 8 units high and 4
  -- thick outward, so that a body pressed into a corner is pushed back in, not out through.
  for _, side in ipairs({ { 0, 21.5, 48, 4 }, { 0, -21.5, 48, 4 }, { 21.5, 0, 4, 48 }, { -21.5, 0, 4, 48 } }) do
    local barrier = GameObject("barrier")
    barrier:AddComponent(StaticObject(barrier.object, Vector3(side[1], 4, side[2]), Vector3(0, 0, 0),
      Vector3(side[3], 8, side[4])), "Physics")
  end
  -- A pyramid of three rows, each box resting on the two below.
  local s = DemoLevel.STACK
  local rows = { 3, 2, 1 }
  for row, count in ipairs(rows) do
    for i = 1, count do
      local x = s.x + (i - (count + 1) * 0.5) * BOX_SIZE * 1.02
      local y = BOX_SIZE * (row - 0.5) + 0.01 * row
      DemoLevel.boxes[#DemoLevel.boxes + 1] = DemoBox(#DemoLevel.boxes + 1, x, y, s.z)
    end
  end
end
