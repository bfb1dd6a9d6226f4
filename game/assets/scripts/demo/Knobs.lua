-- The demo's knobs: plain globals read every frame, so they can be changed at any time from the
-- console (F6 shows the debug display, the grave-accent key opens the console; type for
-- instance  DEMO.cameraDistance = 10 ). With the debug display on, their values are listed at
-- the left of the screen.

DEMO = {
  cameraDistance = 7.0,    -- behind the player
  cameraHeight = 1.2,      -- of the point looked at, above the player's centre
  cameraPitch = 20.0,      -- degrees down
  cameraFollow = 3.0,      -- how fast the camera turns and moves after the player (per second)
  playerSpeed = 6.0,       -- units per second
  jumpSpeed = 8.0,
  walkerSpeed = 1.8,     -- the walk clip's stride matches about 1.7
  walkerRest = 1.5,        -- seconds a character stands at a target before it goes on
  fountainRate = 45,       -- particles per second from the beacon
}

-- Set to true (with -script, which runs before the first frame) to start without the intro video.
SKIP_INTRO = SKIP_INTRO or false

-- The last frame's time step, never zero or huge (the first frames and stalls).
function DemoTimeStep()
  local step = Engine:GetFrameTime()
  if step ~= step or step <= 0 then return 1 / 60 end
  return math.min(step, 0.1)
end

-- Degrees of a horizontal direction: 0 along +z, 90 along +x (the engine's heading).
function DemoHeadingOf(dx, dz)
  return math.deg(math.atan2(dx, dz))
end

-- The shortest turn from one heading to another, in degrees.
function DemoHeadingDelta(from, to)
  return (to - from + 540) % 360 - 180
end
