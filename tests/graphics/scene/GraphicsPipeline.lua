-- How the test scene draws a frame. Everything it places comes from Layout (SceneLayout.lua,
-- written by the test beside this file), so the test can work out where each thing must land.
dofile("../assets/scripts/SceneLayout.lua")

-- Draws texture as a screen rectangle centred on (x, y) with the given width and height, all in
-- fractions of the bound target from its top-left corner.
local function DrawSprite(texture, x, y, width, height)
  Graphics:SetShader("display")
  Graphics:SetTechnique("DrawSprite")
  Graphics:SetTextureConstant("DIFFUSE_TEXTURE", texture)
  local data = Vector4()
  data.x, data.y, data.z, data.w = 2 * x - 1, 1 - 2 * y, height, width
  Graphics:SetVector4Constant("SPRITE_DATA", data)
  Graphics:SetFloatConstant("SPRITE_ROTATION", 0)
  local white = Vector4()
  white.x, white.y, white.z, white.w = 1, 1, 1, 1
  Graphics:SetVector4Constant("SPRITE_COLOR", white)
  Graphics:SetMesh("screen_quad")
  Graphics:Draw()
end

-- A camera at Layout.eye looking at Layout.target, for the current back-buffer shape.
local function PlaceCamera()
  local camera = Camera()
  camera:SetFOV(Layout.fieldOfView)
  camera:SetAspectRatio(Graphics:GetAspectRatio())
  camera:SetPosition(Layout.eye)
  camera:BuildDirectional(Vec3Subtract(Layout.target, Layout.eye))
  Graphics:SetCamera(camera)
end

function SetupPipeline()
  AssetManager:Load("Shader", "display.fx", "display", true)
  AssetManager:Load("Shader", "particle_system.fx", "particle_system", true)
  AssetManager:Load("Texture2D", "box_quadrants.png", "box_quadrants.png", true)
  -- Half the back buffer's size each way, and so re-made at half the new size after a mode change.
  Graphics:AddScreenRenderTarget("half", 0.5, 0.5, D3DFMT_A8R8G8B8)
end

function GraphicsUpdate()
  PlaceCamera()

  -- The quadrant picture into the half-size target.
  local inTarget = Layout.spriteInTarget
  Graphics:SetRenderTarget("half", 0)
  Graphics:UnsetDepthTarget()
  Graphics:Clear(D3DCLEAR_TARGET, Layout.targetColour, 1.0, 0)
  DrawSprite("box_quadrants.png", inTarget.x, inTarget.y, inTarget.width, inTarget.height)

  -- The scene: cubes, bar, sprite, text and particle; then the target shown on the back buffer.
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:SetDepthTarget("back_buffer")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, Layout.backgroundColour, 1.0, 0)
  Graphics:SetDisplayShader("display")
  Graphics:DrawScene(Engine:GetFrameTime(), false)
  local shown = Layout.targetShown
  DrawSprite("half", shown.x, shown.y, shown.width, shown.height)

  -- Drawn after this function returns, while debug display is on.
  Graphics:DebugDrawLine(0, Layout.lineColour, Layout.lineStart, Layout.lineEnd)
end
