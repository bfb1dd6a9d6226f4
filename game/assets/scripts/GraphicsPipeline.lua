-- How the demo draws a frame. The graphics manager calls InitializeGraphics before the device
-- exists, SetupPipeline once it does, and GraphicsUpdate inside every frame's scene (not while
-- a video plays).

local frameCount = 0

-- Frames in which the scene was drawn.
SceneFramesDrawn = 0

-- Where the demo leaves a picture of what it showed (F12 saves numbered ones any time).
SCREENSHOT_PATH = "screenshots/demo.png"
SCREENSHOT_FRAME = 60

-- The sky: what is left of the clear colour where nothing is drawn.
SKY_COLOUR = { 0.46, 0.66, 0.88 }

-- Animated models advance their clips only in a drawing that keeps the last world matrices;
-- one drawing in this many does not, which frees the animation nodes that blends finished with.
local FREE_ANIMATION_NODES_EVERY = 240

function InitializeGraphics()
end

function SetupPipeline()
  AssetManager:Load("Shader", "display.fx", "display", true)
  AssetManager:Load("Shader", "particle_system.fx", "particle_system", true)
  Graphics:SetDisplayShader("display")
end

function GraphicsUpdate()
  frameCount = frameCount + 1
  Graphics:BeginEvent("Clear")
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:SetDepthTarget("back_buffer")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER + D3DCLEAR_STENCIL,
    ARGB(1, SKY_COLOUR[1], SKY_COLOUR[2], SKY_COLOUR[3]), 1.0, 0)
  Graphics:EndEvent()
  -- Until the intro video starts (in the first frame's update), only the sky's colour shows.
  local intro = rawget(_G, "DemoIntro")
  if intro and intro.HidesScene() then return end

  SceneFramesDrawn = SceneFramesDrawn + 1
  Graphics:BeginEvent("Scene")
  Graphics:DrawScene(Engine:GetFrameTime(), frameCount % FREE_ANIMATION_NODES_EVERY ~= 0)
  Graphics:EndEvent()

  -- The picture saved is the frame presented last.
  if frameCount == SCREENSHOT_FRAME then
    Graphics:SaveScreenshot(SCREENSHOT_PATH)
  end
end
