-- What the debug display (F6) adds to the scene: the walkers' waypoints and targets, the bodies
-- of the boxes and the characters, and the demo's knobs at the left. Debug drawing is shown only
-- while the debug display is on, so this queues it every frame for that frame alone.

DemoDebugView = {}

local THIS_FRAME = 0
-- Bodies are see-through, so that what they belong to still shows.
local GREEN, ORANGE, WHITE = 0xFF40FF40, 0xFFFFA030, 0xFFFFFFFF
local SEE_THROUGH_CYAN, SEE_THROUGH_GREEN = 0x5030E0FF, 0x5040FF40
-- The knobs' list, right of the performance viewer's bar.
local KNOBS_X, KNOBS_Y = 560, 60

local function Knobs()
  local names = {}
  for name in pairs(DEMO) do names[#names + 1] = name end
  table.sort(names)
  return names
end

function DemoDebugView.Update()
  for _, walker in ipairs(DemoWalkers) do
    local p = walker:GetPosition()
    if walker.waypoint then
      Graphics:DebugDrawLine(THIS_FRAME, GREEN, p, Vector3(walker.waypoint.x, p.y, walker.waypoint.z))
    end
    if walker.target then
      Graphics:DebugDrawLine(THIS_FRAME, ORANGE, p, Vector3(walker.target.x, p.y, walker.target.z))
    end
  end
  for _, target in ipairs(DemoTargets.list) do
    Graphics:DebugDrawSphere(THIS_FRAME, ORANGE, target.x, 0.3, target.z, 0.3)
  end
  local size = Vector3(1, 1, 1)
  for _, box in ipairs(DemoLevel.boxes) do
    Graphics:DebugDrawBox(THIS_FRAME, SEE_THROUGH_CYAN, box.body:GetTransform(), Vector3(0, 0, 0), size)
  end
  local player = DemoPlayerCharacter:GetPosition()
  Graphics:DebugDrawSphere(THIS_FRAME, SEE_THROUGH_GREEN, player.x, player.y, player.z, 0.5)
  local y = KNOBS_Y
  Graphics:DebugDrawScreenText(THIS_FRAME, WHITE, KNOBS_X, y, "DEMO knobs (console: DEMO.name = value)")
  for _, name in ipairs(Knobs()) do
    y = y + 14
    Graphics:DebugDrawScreenText(THIS_FRAME, WHITE, KNOBS_X, y, ("%s = %s"):format(name, tostring(DEMO[name])))
  end
end
