-- How the demo draws a frame. The graphics manager calls InitializeGraphics before the device
-- exists, SetupPipeline once it does, and GraphicsUpdate inside every frame's scene.

local frameCount = 0

-- Where the demo leaves a picture of what it showed (F12 takes another).
SCREENSHOT_PATH = "screenshots/demo.png"
SCREENSHOT_FRAME = 60

function InitializeGraphics()
end

function SetupPipeline()
  DemoCamera = Camera()
  DemoCamera:SetAspectRatio(Graphics:GetAspectRatio())
  DemoCamera:BuildSpherical(12, 30, 20, 0)
  Graphics:SetCamera(DemoCamera)
end

-- A slow pulse between deep blue and teal, so a running engine is easy to tell from a
-- stuck one.
local function BackgroundColour(seconds)
  local wave = 0.5 + 0.5 * math.sin(seconds * 0.8)
  return ARGB(1, 0.05, 0.15 + 0.35 * wave, 0.35 + 0.25 * wave)
end

function GraphicsUpdate()
  frameCount = frameCount + 1
  Graphics:BeginEvent("Clear")
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:SetDepthTarget("back_buffer")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER + D3DCLEAR_STENCIL, BackgroundColour(Engine:GetTotalTime()), 1.0, 0)
  Graphics:EndEvent()

  -- The picture saved is the frame presented last.
  if frameCount == SCREENSHOT_FRAME or Input:IsKeyTriggered(Keys.F12) then
    Graphics:SaveScreenshot(SCREENSHOT_PATH)
  end
end
