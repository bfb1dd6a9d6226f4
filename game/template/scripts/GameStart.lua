-- Your game starts here. The engine runs this file once every manager is ready, then calls the
-- update functions every frame. Edit it and run the game again with  ./nimbic play <this game>
--
-- Hello, world: a picture breathes in the middle of the window; the arrow keys move it, Escape
-- ends the run. GraphicsPipeline.lua draws it from the table Hello below, so a game object
-- only has to change numbers here to move what is on screen.

print("Hello from GameStart.lua! Arrow keys move the picture, F12 saves a screenshot, Escape quits.")

-- Where the picture is, in screen units (-1 to 1 from left to right and bottom to top), and how
-- big it is (half its height, in the same units).
Hello = { x = 0, y = 0, size = 0.4 }

local speed = 1.0 -- screen units a second

-- An update function runs once a frame; Engine:GetFrameTime() is the frame's length in seconds.
AddUpdateFunction("Hello", function()
  local step = Engine:GetFrameTime()
  Hello.size = 0.4 + 0.05 * math.sin(Engine:GetTotalTime() * 2)
  if Input:IsKeyPressed(Keys.Left) then Hello.x = Hello.x - speed * step end
  if Input:IsKeyPressed(Keys.Right) then Hello.x = Hello.x + speed * step end
  if Input:IsKeyPressed(Keys.Up) then Hello.y = Hello.y + speed * step end
  if Input:IsKeyPressed(Keys.Down) then Hello.y = Hello.y - speed * step end
end)

-- Escape ends the run: Input.lua adds the update function "QuitOnEscape" that calls
-- Engine:Exit(). Take it out with RemoveUpdateFunction("QuitOnEscape") to use Escape yourself.

-- Game objects are classes made with Class(GameObject) (scripts/essentials/Classes.lua); a
-- physics body falls when you give one a DynamicObject component:
--
--   local crate = GameObject("crate")
--   crate.body = DynamicObject(crate.object, Vector3(0, 5, 0), Vector3(1, 1, 1))
--   crate:AddComponent(crate.body, "Physics")
--
-- Libraries: put a pure-Lua library under scripts/ and load it with require("name").
