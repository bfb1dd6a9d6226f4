-- The intro video, played from the first frame unless SKIP_INTRO is set (the command line's
-- -script runs after GameStart.lua, before that frame). Any key, a mouse button or the pad's
-- Start button skips it; Escape skips it instead of quitting.

DemoIntro = { showing = false, started = false }

-- Triggered, not pressed: a key tapped between two frames is never seen held down.
local function SkipAsked()
  for _, key in pairs(Keys) do
    if Input:IsKeyTriggered(key) then return true end
  end
  for _, button in pairs(MouseButtons) do
    if Input:IsMouseTriggered(button) then return true end
  end
  return Input:IsControllerTriggered(0, PadButtons.Start) or Input:IsControllerTriggered(0, PadButtons.A)
end

function DemoIntro.Update()
  if not DemoIntro.started then
    DemoIntro.started = true
    if SKIP_INTRO then
      DemoIntro.Finish()
      return
    end
    DemoIntro.video = Video(DemoAssets.intro)
    DemoIntro.video:Play()
    DemoIntro.showing = DemoIntro.video:IsPlaying()
    if not DemoIntro.showing then DemoIntro.Finish() end
    return
  end
  if not DemoIntro.showing then return end
  if SkipAsked() then
    DemoIntro.skippedOnFrame = FrameCount
    DemoIntro.video:Stop()
  end
  if not DemoIntro.video:IsPlaying() then DemoIntro.Finish() end
end

-- Before the intro has started (the first frame draws before any update runs) and while it
-- plays, the scene stays hidden.
function DemoIntro.HidesScene()
  return DemoIntro.showing or not (DemoIntro.started or SKIP_INTRO)
end

-- While the intro shows, Escape skips it rather than quitting.
function EscapeIsTaken()
  return DemoIntro.showing or DemoIntro.skippedOnFrame == FrameCount
end

function DemoIntro.Finish()
  if DemoIntro.video then print(("Demo: intro over after %.1f s"):format(Engine:GetTotalTime())) end
  DemoIntro.showing = false
  RemoveUpdateFunction("DemoIntro")
  DemoScene.StartSounds()
end
