-- The playable demo scene: a level with a stack of boxes to knock over, the player's character,
-- characters that walk to targets by themselves, a humming beacon with a fountain, music, a HUD,
-- an intro video and a networked mode. Each part lives in a script of its own beside this one.

DemoScene = {}
-- Made by DemoScene.Build; the debug view and the networked mode read them too.
DemoPlayerCharacter = nil
DemoWalkers = nil

local folder = "../assets/scripts/demo/"
for _, part in ipairs({ "Knobs", "Assets", "Figure", "Character", "Player", "ChaseCamera", "Walkers", "Level",
                        "Effects", "Beacon", "Hud", "Intro", "DebugView", "Network" }) do
  dofile(folder .. part .. ".lua")
end

function DemoScene.Build()
  DemoAssets.Load()
  DemoLevel.Build()
  DemoBeacon.Build()
  DemoEffects.Start()
  local start = DemoLevel.PLAYER_START
  DemoPlayerCharacter = DemoPlayer("player", start.x, start.z, start.heading)
  for i = 1, math.min(#DemoLevel.TARGET_SPOTS, #DemoLevel.WALKER_STARTS + 1) do
    local spot = DemoLevel.TARGET_SPOTS[(i * 5) % #DemoLevel.TARGET_SPOTS + 1]
    DemoTargets.Add(spot[1], spot[2])
  end
  DemoWalkers = {}
  for i, at in ipairs(DemoLevel.WALKER_STARTS) do
    DemoWalkers[i] = DemoWalker("walker " .. i, at[1], at[2])
  end
  DemoHud.Build()
  DemoCamera.Start(DemoPlayerCharacter)
  AddUpdateFunction("DemoIntro", DemoIntro.Update)
  AddUpdateFunction("DemoCamera", DemoCamera.Update)
  AddUpdateFunction("DemoEffects", DemoEffects.Update)
  AddUpdateFunction("DemoHud", DemoHud.Update)
  AddUpdateFunction("DemoDebugView", DemoDebugView.Update)
end

-- Music and the beacon's hum start when the intro is over (or skipped).
function DemoScene.StartSounds()
  Audio:StreamMusic("music")
  DemoBeacon.StartHum()
end
