-- A walking character: an Avatar body moved by a direction each frame, turned smoothly toward
-- where it walks, with steps heard where it is and a figure that shows it.

DemoCharacter = Class(GameObject)

DemoCharacter.HEIGHT = 1.8
DemoCharacter.STEP_HEIGHT = 0.2   -- keeps the body's hull low enough to push a box over
DemoCharacter.RADIUS = 0.8        -- the avatar's hull is half as wide
DemoCharacter.MASS = 80
DemoCharacter.TURN_RATE = 540     -- degrees per second
DemoCharacter.STEP_EVERY = 0.45   -- seconds between two steps heard

function DemoCharacter:Init(name, x, z, heading)
  GameObject.Init(self, name)
  local c = DemoCharacter
  self.body = Avatar(self.object, Vector3(x, c.HEIGHT * 0.5 + 0.05, z), c.HEIGHT, c.STEP_HEIGHT, c.RADIUS, c.MASS)
  self:AddComponent(self.body, "Physics")
  self.sound = Sound3D(self.object)
  self:AddComponent(self.sound, "Audio")
  self.heading = heading or 0
  self.body:SetRotation(self.heading)
  self.moving = false
  self.stepTimer = 0
  self.distanceWalked = 0
  self.figure = DemoFigure(name .. " figure")
  self:ShowFigure()
end

function DemoCharacter:GetPosition()
  return self.body:GetPosition()
end

-- Walks along the horizontal direction (dx, dz) at speed units per second this frame; a zero
-- direction stands still.
function DemoCharacter:Walk(dx, dz, speed, dt)
  local length = math.sqrt(dx * dx + dz * dz)
  self.moving = length > 1e-3 and speed > 0
  if self.moving then
    dx, dz = dx / length, dz / length
    self.body:Move(Vector3(dx * speed, 0, dz * speed))
    local turn = DemoHeadingDelta(self.heading, DemoHeadingOf(dx, dz))
    local most = DemoCharacter.TURN_RATE * dt
    self.heading = self.heading + math.max(-most, math.min(most, turn))
    self.body:SetRotation(self.heading)
    self.distanceWalked = self.distanceWalked + speed * dt
    self.stepTimer = self.stepTimer - dt
    if self.stepTimer <= 0 and self.body:IsOnGround() then
      self.stepTimer = DemoCharacter.STEP_EVERY
      self.sound:PlaySoundVolume("step", 0.5)
    end
  end
end

function DemoCharacter:Jump(speed)
  if self.body:IsOnGround() then
    self.body:SetVelocityInDirection(Vector3(0, speed, 0), Vector3(0, 1, 0))
  end
end

function DemoCharacter:ShowFigure()
  local p = self.body:GetPosition()
  self.figure:Place(p.x, p.y - DemoCharacter.HEIGHT * 0.5, p.z, self.heading, self.moving)
end

-- Subclasses decide where to walk, then call this.
function DemoCharacter:Update()
  self:ShowFigure()
end
