-- The beacon: a block that hums, with a fountain over it, that the walkers go around (its
-- footprint is cut out of the navigation mesh) and never take for a place to go.

DemoBeacon = {}

function DemoBeacon.Build()
  local b = DemoLevel.BEACON
  local beacon = GameObject("beacon")
  beacon:AddComponent(StaticObject(beacon.object, Vector3(b.x, 0.5, b.z), Vector3(0, 0, 0), Vector3(1, 1, 1)), "Physics")
  local display = DisplayInfo(beacon.object, "box")
  display:SetScale(0.5)
  beacon:AddComponent(display, "Graphics")
  local obstacle = Obstacle(beacon.object, Vector3(0, 0, 0), Vector3(2, 1, 2))
  obstacle:set_priority(-1)
  beacon:AddComponent(obstacle, "AI")
  beacon.sound = Sound3D(beacon.object)
  beacon:AddComponent(beacon.sound, "Audio")
  DemoBeacon.object = beacon
end

-- Sounds start with the scene, not behind the intro.
function DemoBeacon.StartHum()
  DemoBeacon.object.sound:PlaySoundVolumeLoop("beacon", 0.8)
end
