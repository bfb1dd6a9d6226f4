-- The demo's start: two game objects that greet once and count the frames they have lived.

local Greeter = Class(GameObject)

function Greeter:Init(name, greeting)
  GameObject.Init(self, name)
  self.greeting = greeting
  self.frames = 0
end

function Greeter:Update()
  self.frames = self.frames + 1
  if self.frames == 1 then
    ScriptEngine:Print(self.name .. " says: " .. self.greeting .. "\n")
  end
end

DemoObjects = {
  Greeter("first", "hello"),
  Greeter("second", "hello too"),
}

-- The networked example waits until asked, so that one engine alone opens no port:
-- start two engines with  ./nimbic play -script 'NetworkDemo.Start()'
dofile("../assets/scripts/NetworkDemo.lua")
