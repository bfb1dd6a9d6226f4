-- The player's character: walks where the keyboard or the game pad points, relative to the
-- camera (W/S or Up/Down forward and back, A/D or Left/Right sideways; the pad's left stick or
-- d-pad), and jumps with Space or the pad's A button.

DemoPlayer = Class(DemoCharacter)

local STICK_DEAD_ZONE = 0.25

local function KeyAxis(positive, negative)
  local value = 0
  for _, key in ipairs(positive) do
    if Input:IsKeyPressed(key) then value = value + 1 break end
  end
  for _, key in ipairs(negative) do
    if Input:IsKeyPressed(key) then value = value - 1 break end
  end
  return value
end

-- Forward and right in -1..1 and whether to jump, from the keyboard and the first pad.
-- A test or a demo recording can replace it.
function DemoPlayer:ReadControls()
  local forward = KeyAxis({ Keys.W, Keys.Up }, { Keys.S, Keys.Down })
  local right = KeyAxis({ Keys.D, Keys.Right }, { Keys.A, Keys.Left })
  local jump = Input:IsKeyTriggered(Keys.Space)
  if Input:IsControllerActive(0) then
    local x, y = Input:GetLeftStickDeltaX(0), Input:GetLeftStickDeltaY(0)
    if x * x + y * y > STICK_DEAD_ZONE * STICK_DEAD_ZONE then
      forward, right = forward + y, right + x
    end
    if Input:IsControllerPressed(0, PadButtons.DpadUp) then forward = forward + 1 end
    if Input:IsControllerPressed(0, PadButtons.DpadDown) then forward = forward - 1 end
    if Input:IsControllerPressed(0, PadButtons.DpadRight) then right = right + 1 end
    if Input:IsControllerPressed(0, PadButtons.DpadLeft) then right = right - 1 end
    jump = jump or Input:IsControllerTriggered(0, PadButtons.A)
  end
  return forward, right, jump
end

function DemoPlayer:Update()
  local dt = DemoTimeStep()
  local forward, right, jump = 0, 0, false
  if not DemoIntro.showing then
    forward, right, jump = self:ReadControls()
  end
  -- Relative to where the camera looks: its forward is (sin yaw, cos yaw), its right (cos yaw, -sin yaw).
  local yaw = math.rad(DemoCamera.yaw)
  local dx = math.sin(yaw) * forward + math.cos(yaw) * right
  local dz = math.cos(yaw) * forward - math.sin(yaw) * right
  local amount = math.min(1, math.sqrt(dx * dx + dz * dz))
  self:Walk(dx, dz, DEMO.playerSpeed * amount, dt)
  self.forwardness = amount > 0 and math.max(0, forward) / math.max(1, math.abs(forward) + math.abs(right)) or 0
  if jump then self:Jump(DEMO.jumpSpeed) end
  self:KeepInside()
  DemoCharacter.Update(self)
end

-- The bodies on the walls stop the player, but one squeezed through a corner, or fallen out of
-- the world, is put back inside.
function DemoPlayer:KeepInside()
  local p = self:GetPosition()
  local limit = DemoLevel.INSIDE
  if math.abs(p.x) > limit or math.abs(p.z) > limit or p.y < -5 then
    local function clamp(v) return math.max(-limit, math.min(limit, v)) end
    self.body:SetVelocity(Vector3(0, 0, 0))
    self.body:SetPosition(Vector3(clamp(p.x), math.max(p.y, DemoCharacter.HEIGHT * 0.5 + 0.05), clamp(p.z)))
  end
end
