-- Loads what the demo shows and plays, all blocking, so the scene is complete before the first
-- frame. Names are the asset names the other demo scripts use.

DemoAssets = {}

local function Exists(path)
  local file = io.open(path, "rb")
  if file then file:close() end
  return file ~= nil
end

-- The first of the candidate files of an asset type's folder that exists, or nil.
local function FirstExisting(folder, candidates)
  for _, name in ipairs(candidates) do
    if Exists("../assets/" .. folder .. "/" .. name) then return name end
  end
  return nil
end

function DemoAssets.Load()
  AssetManager:Load("Texture2D", "diffuse.jpg", "diffuse", true)
  AssetManager:Load("Model", "box.model", "box", true)
  AssetManager:Load("Model", "level.model", "level", true)
  AssetManager:Load("Model", "walker.model", "walker", true)
  -- A stand-in until the particle texture exists.
  DemoAssets.particle = Exists("../assets/textures/particle.png") and "particle" or "diffuse"
  if DemoAssets.particle == "particle" then AssetManager:Load("Texture2D", "particle.png", "particle", true) end
  for _, sound in ipairs({ "knock", "step", "beacon" }) do
    AssetManager:Load("Sound", sound .. ".wav", sound, true)
  end
  -- Music has its own folder; the demo keeps its track with the other sounds.
  AssetManager:Load("Music", "../sounds/music.ogg", "music", true)
  DemoAssets.intro = FirstExisting("videos", { "intro.ogv", "intro.webm", "intro.mkv", "intro.mp4", "intro.avi" })
end
