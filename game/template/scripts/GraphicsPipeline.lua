-- How a frame is drawn. The graphics manager calls InitializeGraphics before the device exists,
-- SetupPipeline once it does, and GraphicsUpdate inside every frame's scene.

-- Animated models advance their clips only in a drawing that keeps the last world matrices;
-- one drawing in this many does not, which frees the animation nodes that blends finished with.
local FREE_ANIMATION_NODES_EVERY = 240
local frameCount = 0

function InitializeGraphics()
end

function SetupPipeline()
  -- Loaded from ../assets/shaders/display.fx and ../assets/textures/diffuse.jpg.
  AssetManager:Load("Shader", "display.fx", "display", true)
  AssetManager:Load("Texture2D", "diffuse.jpg", "picture", true)
  -- Display components (DisplayInfo, DisplayInfoAnimated, ScreenInfo, TextInfo) draw with it.
  Graphics:SetDisplayShader("display")
end

function GraphicsUpdate()
  frameCount = frameCount + 1
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:SetDepthTarget("back_buffer")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER + D3DCLEAR_STENCIL, ARGB(1, 0.1, 0.2, 0.35), 1.0, 0)

  -- Every display component of every game object, seen through the camera (Graphics:SetCamera).
  Graphics:DrawScene(Engine:GetFrameTime(), frameCount % FREE_ANIMATION_NODES_EVERY ~= 0)

  -- The picture of GameStart.lua's Hello table as a sprite over the scene: x, y its centre, z
  -- and w its half height and half width (narrower by the aspect ratio, so it stays square).
  if Hello then
    Graphics:SetShader("display")
    Graphics:SetTechnique("DrawSprite")
    Graphics:SetTextureConstant("DIFFUSE_TEXTURE", "picture")
    local sprite = Vector4()
    sprite.x, sprite.y = Hello.x, Hello.y
    sprite.z, sprite.w = Hello.size, Hello.size / Graphics:GetAspectRatio()
    Graphics:SetVector4Constant("SPRITE_DATA", sprite)
    Graphics:SetFloatConstant("SPRITE_ROTATION", 0)
    local white = Vector4()
    white.x, white.y, white.z, white.w = 1, 1, 1, 1
    Graphics:SetVector4Constant("SPRITE_COLOR", white)
    Graphics:SetMesh("screen_quad")
    Graphics:Draw()
  end
end
