-- Your game starts here. The engine runs this file once every manager is ready, then calls the
-- update functions every frame. Edit it and run the game again with  ./nimbic play <this game>
--
-- Hello, world: a floor seen from a camera, and a picture in the top-left corner that pulses
-- (grows and shrinks); the arrow keys move the picture, F12 saves a screenshot, Escape ends the
-- run.

print("Hello from GameStart.lua! Arrow keys move the picture, F12 saves a screenshot, Escape quits.")

-- The floor: the model models/ground.model (40 x 40 units, its top at y = 0, y is up) is what
-- you see and, as a static mesh, what holds bodies up. Components are filed under the name of
-- the manager that owns them; a DisplayInfo component draws a model where its object is.
AssetManager:Load("Model", "ground.model", "ground", true) -- true: wait until it is loaded
Floor = GameObject("floor")
Floor:AddComponent(StaticMesh(Floor.object, "ground"), "Physics")
Floor:AddComponent(DisplayInfo(Floor.object, "ground"), "Graphics")

-- The camera: 8 units from the origin, turned 30 degrees about it and looking 20 degrees down.
View = Camera()
View:SetAspectRatio(Graphics:GetAspectRatio())
View:BuildSpherical(8, 30, 20, 0)
Graphics:SetCamera(View)

-- Where the picture is, in screen units (-1 to 1 from left to right and bottom to top), and how
-- big it is (half its height, in the same units). GraphicsPipeline.lua draws it from this table.
Hello = { x = -0.8, y = 0.75, size = 0.15 }

local speed = 1.0 -- screen units a second

-- An update function runs once a frame; Engine:GetFrameTime() is the frame's length in seconds.
AddUpdateFunction("Hello", function()
  local step = Engine:GetFrameTime()
  Hello.size = 0.15 + 0.03 * math.sin(Engine:GetTotalTime() * 2)
  if Input:IsKeyPressed(Keys.Left) then Hello.x = Hello.x - speed * step end
  if Input:IsKeyPressed(Keys.Right) then Hello.x = Hello.x + speed * step end
  if Input:IsKeyPressed(Keys.Up) then Hello.y = Hello.y + speed * step end
  if Input:IsKeyPressed(Keys.Down) then Hello.y = Hello.y - speed * step end
end)

-- Escape ends the run: Input.lua adds the update function "QuitOnEscape" that calls
-- Engine:Exit(). Take it out with RemoveUpdateFunction("QuitOnEscape") to use Escape yourself.

-- Game objects are classes made with Class(GameObject) (scripts/essentials/Classes.lua). A crate
-- that falls onto the floor, with the box model (models/box.model, two units wide) drawn where
-- its body is:
--
--   AssetManager:Load("Model", "box.model", "box", true)
--   local crate = GameObject("crate")
--   crate.body = DynamicObject(crate.object, Vector3(0, 5, 0), Vector3(1, 1, 1))
--   crate:AddComponent(crate.body, "Physics")
--   local look = DisplayInfo(crate.object, "box")
--   look:SetScale(0.5)
--   crate:AddComponent(look, "Graphics")
--
-- Libraries: put a pure-Lua library under scripts/ and load it with require("name").
