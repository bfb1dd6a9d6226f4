-- How the demo draws a frame. The graphics manager calls InitializeGraphics before the device
-- exists, SetupPipeline once it does, and GraphicsUpdate inside every frame's scene.

local frameCount = 0

-- Where the demo leaves a picture of what it showed (F12 saves numbered ones any time).
SCREENSHOT_PATH = "screenshots/demo.png"
SCREENSHOT_FRAME = 60

function InitializeGraphics()
end

function SetupPipeline()
  AssetManager:Load("Shader", "display.fx", "display", true)
  AssetManager:Load("Texture2D", "diffuse.jpg", "diffuse", true)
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

  -- The demo texture as a square sprite in the middle of the screen.
  Graphics:BeginEvent("Sprite")
  Graphics:SetShader("display")
  Graphics:SetTechnique("DrawSprite")
  Graphics:SetTextureConstant("DIFFUSE_TEXTURE", "diffuse")
  local sprite = Vector4()
  sprite.z = 0.5
  sprite.w = 0.5 / Graphics:GetAspectRatio()
  Graphics:SetVector4Constant("SPRITE_DATA", sprite)
  Graphics:SetFloatConstant("SPRITE_ROTATION", 0)
  local white = Vector4()
  white.x, white.y, white.z, white.w = 1, 1, 1, 1
  Graphics:SetVector4Constant("SPRITE_COLOR", white)
  Graphics:SetMesh("screen_quad")
  Graphics:Draw()
  Graphics:EndEvent()

  -- The picture saved is the frame presented last.
  if frameCount == SCREENSHOT_FRAME then
    Graphics:SaveScreenshot(SCREENSHOT_PATH)
  end
end
