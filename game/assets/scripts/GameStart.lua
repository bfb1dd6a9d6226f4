-- The demo's start: the playable scene of scripts/demo/, and two small objects that greet once
-- and count the frames they have lived (the simplest game object there is).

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

-- The networked examples wait until asked, so that one engine alone opens no port: start two
-- engines with  ./nimbic play -script 'DemoNetwork.Start()'  (the scene, with each player seeing
-- the other) or  -script 'NetworkDemo.Start()'  (serialized tables only).
dofile("../assets/scripts/NetworkDemo.lua")
dofile("../assets/scripts/demo/Demo.lua")
DemoScene.Build()
