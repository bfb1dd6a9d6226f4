-- Loads what the demo shows and plays, all blocking, so the scene is complete before the first
-- frame. Names are the asset names the other demo scripts use.

DemoAssets = {
  intro = "intro.mp4", -- in ../assets/videos/
}

function DemoAssets.Load()
  AssetManager:Load("Model", "box.model", "box", true)
  AssetManager:Load("Model", "level.model", "level", true)
  AssetManager:Load("Model", "walker.model", "walker", true)
  AssetManager:Load("Texture2D", "particle.png", "particle", true)
  for _, sound in ipairs({ "knock", "step", "beacon" }) do
    AssetManager:Load("Sound", sound .. ".wav", sound, true)
  end
  AssetManager:Load("Music", "music.ogg", "music", true)
end
