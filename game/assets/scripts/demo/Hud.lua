-- What the screen shows over the scene: the controls, a status line and the beacon's mark.

DemoHud = { nextRefresh = 0 }

local ALIGN_LEFT = 2
local WHITE, PALE_YELLOW = 0xFFFFFFFF, 0xFFFFF0A0

local function Text(name, left, right, top, bottom, size, colour)
  local holder = GameObject(name)
  local text = TextInfo(holder.object)
  text:SetRectangle(left, right, top, bottom)
  text:SetSize(size)
  text:SetColor(colour)
  text:AlignHorizontal(ALIGN_LEFT)
  holder:AddComponent(text, "Graphics")
  return text
end

function DemoHud.Build()
  DemoHud.controls = Text("hud controls", 0.02, 0.98, 0.93, 0.99, 0.03, WHITE)
  DemoHud.controls:SetText("WASD/arrows or pad: walk   Space/A: jump   F6: debug   F12: screenshot   Esc: quit")
  DemoHud.status = Text("hud status", 0.08, 0.98, 0.02, 0.08, 0.035, PALE_YELLOW)
  local mark = GameObject("hud mark")
  local sprite = ScreenInfo(mark.object, "particle")
  sprite:PreserveAspectRatio(true)
  sprite:SetPositionAndDimensions(0.04, 0.05, 0.07, 0.07)
  sprite:SetColor(1.0, 0.9, 0.5, 0.9)
  mark:AddComponent(sprite, "Graphics")
  DemoHud.mark = sprite
end

-- The status line changes twice a second: redrawing text costs more than drawing it.
function DemoHud.Update()
  local now = Engine:GetTotalTime()
  if now < DemoHud.nextRefresh then return end
  DemoHud.nextRefresh = now + 0.5
  local parts = {
    ("%d fps"):format(math.floor(Engine:GetFPS() + 0.5)),
    ("boxes down %d/%d"):format(DemoLevel.knocked, #DemoLevel.boxes),
  }
  -- The scene's own networked mode only: DemoNetwork inherits from NetworkDemo, whose table
  -- example (started alone with NetworkDemo.Start()) has no status to show.
  local network = rawget(DemoNetwork, "running")
  if network then parts[#parts + 1] = network:Status() end
  DemoHud.status:SetText(table.concat(parts, "   "))
  DemoHud.mark:SetRotation(now)
end
