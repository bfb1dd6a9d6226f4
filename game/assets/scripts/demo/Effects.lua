-- The particles of the demo: a fountain over the beacon and dust where a box lands.

DemoEffects = {}

-- Blend codes of the device: add, one, source alpha.
local BLEND_ADD, BLEND_ONE, BLEND_SOURCE_ALPHA, BLEND_INVERSE_SOURCE_ALPHA = 1, 2, 5, 6

function DemoEffects.Start()
  local fountain = ParticleSystem(400, "particle")
  fountain:SetGravity(Vector3(0, -7, 0))
  fountain:SetDrag(0.05)
  fountain:SetBlendMode(BLEND_ADD, BLEND_SOURCE_ALPHA, BLEND_ONE, false)
  DemoEffects.fountain = fountain
  DemoEffects.owed = 0
  local dust = ParticleSystem(300, "particle")
  dust:SetGravity(Vector3(0, -0.8, 0))
  dust:SetDrag(1.5)
  dust:SetRandomness(1.0)
  dust:SetBlendMode(BLEND_ADD, BLEND_SOURCE_ALPHA, BLEND_INVERSE_SOURCE_ALPHA, false)
  DemoEffects.dust = dust
end

-- Sprays the particles due this frame from the top of the beacon.
function DemoEffects.Update()
  local b = DemoLevel.BEACON
  DemoEffects.owed = DemoEffects.owed + DEMO.fountainRate * DemoTimeStep()
  local count = math.floor(DemoEffects.owed)
  if count > 0 then
    DemoEffects.owed = DemoEffects.owed - count
    DemoEffects.fountain:Generate(count, 4.0, 5.5, 1.1, 1.5, 0.06, 0.14, Vector3(b.x, 1.1, b.z), Vector3(0, 1, 0), 0.2)
  end
end

function DemoEffects.Dust(x, y, z)
  DemoEffects.dust:GenerateNoRotation(16, 0.6, 1.6, 0.5, 0.9, 0.25, 0.45, Vector3(x, y + 0.05, z), Vector3(0, 1, 0), 0.9)
end
