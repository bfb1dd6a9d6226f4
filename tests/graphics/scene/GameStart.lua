-- The test scene's objects (placed by Layout, see SceneLayout.lua), and the frames it saves.
AssetManager:Load("Model", "scene_cube.model", "scene_cube", true)
AssetManager:Load("Model", "scene_block.model", "scene_block", true)
AssetManager:Load("Model", "scene_bar.model", "scene_bar", true)
AssetManager:Load("Texture2D", "scene_dot.png", "scene_dot.png", true)

-- An object standing at position, as display components find it through its "Physics" slot.
local function Placed(position)
  local object = Object()
  object:AddComponent(DoNothing(object, position), "Physics")
  return object
end

-- The nearer block is made first, so it is drawn first: only the depth test keeps the big cube
-- from covering it.
local block = DisplayInfo(Placed(Layout.blockCentre), "scene_block")
block:SetScale(Layout.blockScale)
local cube = DisplayInfo(Placed(Layout.cubeCentre), "scene_cube")

local bar = DisplayInfoAnimated(Placed(Layout.barFoot), "scene_bar")
local bend = bar:CreateAnimateAuto()
bend:SetAnimationName("bend")
bar:SetAnimation(bend)

local sprite = ScreenInfo(Object(), "box_quadrants.png")
local at = Layout.sprite
sprite:SetPositionAndDimensions(at.x, at.y, at.width, at.height)

local text = TextInfo(Object())
local box = Layout.text
text:SetRectangle(box.left, box.right, box.top, box.bottom)
text:SetSize(box.size)
text:SetColor(Layout.textColour)
text:SetText(box.text)

local particles = ParticleSystem(1, "scene_dot.png")
particles:SetGravity(Vector3(0, 0, 0))
local particle = Particle()
particle.position = Layout.particlePosition
particle.size = Layout.particleSize
particle.life = 1000
particles:CreateParticle(particle)

SceneParts = { block, cube, bar, bend, sprite, text, particles }

-- Frame n's picture is saved during frame n + 1. The mode change is made from game logic, after
-- the frame's drawing; the frame it happens in is not presented. With Layout.debugKey the count
-- starts in the frame that key (F6, which switches debug display on) is pressed.
local frame = 0
local counting = Layout.debugKey == nil
AddUpdateFunction("scene", function()
  counting = counting or Input:IsKeyTriggered(Layout.debugKey)
  if not counting then
    return
  end
  frame = frame + 1
  if frame == 3 then
    io.write("first:" .. tostring(Graphics:SaveScreenshot(Layout.firstShot)) .. ";")
    Graphics:SetDisplayMode(false, Layout.secondWidth, Layout.secondHeight)
  elseif frame == 6 then
    io.write("second:" .. tostring(Graphics:SaveScreenshot(Layout.secondShot)) .. ";")
    io.flush()
    Engine:Exit()
  end
end)
