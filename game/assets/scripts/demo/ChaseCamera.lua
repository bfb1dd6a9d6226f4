-- A third-person camera behind the player: it glides after the point above the player's head,
-- turns after the player's heading while the player walks forward, and comes closer when a
-- wall stands between it and the player.

DemoCamera = {
  yaw = 0,
  camera = nil,
}

function DemoCamera.Start(player)
  DemoCamera.player = player
  DemoCamera.camera = Camera()
  DemoCamera.camera:SetAspectRatio(Graphics:GetAspectRatio())
  DemoCamera.camera:SetFar(200)
  DemoCamera.yaw = player.heading
  local p = player:GetPosition()
  DemoCamera.x, DemoCamera.y, DemoCamera.z = p.x, p.y + DEMO.cameraHeight, p.z
  DemoCamera.distance = DEMO.cameraDistance
  DemoCamera.Build()
end

-- How far the camera may stand back before a wall is in the way.
local function FreeDistance(wanted)
  local yaw, pitch = math.rad(DemoCamera.yaw), math.rad(DEMO.cameraPitch)
  local back = Vector3(-math.sin(yaw) * math.cos(pitch), math.sin(pitch), -math.cos(yaw) * math.cos(pitch))
  local origin = Vector3(DemoCamera.x, DemoCamera.y, DemoCamera.z)
  local distance = RayCast(origin, back, DemoCamera.player.body:GetInstanceID())
  if distance and distance < wanted + 0.3 then
    return math.max(1.0, distance - 0.3)
  end
  return wanted
end

function DemoCamera.Build()
  local camera = DemoCamera.camera
  camera:SetPosition(Vector3(DemoCamera.x, DemoCamera.y, DemoCamera.z))
  camera:BuildSpherical(DemoCamera.distance, DemoCamera.yaw, DEMO.cameraPitch, 0)
  Graphics:SetCamera(camera)
end

function DemoCamera.Update()
  local player = DemoCamera.player
  if not player then return end
  local dt = DemoTimeStep()
  local follow = math.min(1, DEMO.cameraFollow * dt)
  local p = player:GetPosition()
  DemoCamera.x = DemoCamera.x + (p.x - DemoCamera.x) * math.min(1, follow * 3)
  DemoCamera.y = DemoCamera.y + (p.y + DEMO.cameraHeight - DemoCamera.y) * math.min(1, follow * 3)
  DemoCamera.z = DemoCamera.z + (p.z - DemoCamera.z) * math.min(1, follow * 3)
  if player.moving then
    DemoCamera.yaw = DemoCamera.yaw + DemoHeadingDelta(DemoCamera.yaw, player.heading) * follow * (player.forwardness or 0)
  end
  local wanted = FreeDistance(DEMO.cameraDistance)
  -- Closer at once when a wall cuts in, back out gently.
  if wanted < DemoCamera.distance then
    DemoCamera.distance = wanted
  else
    DemoCamera.distance = DemoCamera.distance + (wanted - DemoCamera.distance) * follow
  end
  DemoCamera.Build()
end
