-- What a character looks like: the walker model on an object of its own, placed with its feet
-- on the ground and turned to its heading. A display component draws at its object's physics
-- transform, and a walking body's transform is its centre, so the figure follows the body
-- instead of sharing its object. Walking and standing blend between the clips "Walk" and
-- "Idle" through the model's animation tree.

DemoFigure = Class(GameObject)

DemoFigure.BLEND_SECONDS = 0.25

-- replacement (optional): { from, to }, a texture of the model and the one drawn in its place.
function DemoFigure:Init(name, replacement)
  GameObject.Init(self, name)
  self.place = DoNothing(self.object)
  self:AddComponent(self.place, "Physics")
  self.display = DisplayInfoAnimated(self.object, "walker")
  if replacement then self.display:SetReplacementTexture(replacement[1], replacement[2]) end
  self:AddComponent(self.display, "Graphics")
  self:Play("Idle")
  self.clip = "Idle"
end

function DemoFigure:Play(clipName)
  local clip = self.display:CreateAnimateAuto()
  clip:SetAnimationName(clipName)
  -- Each character starts its clip at a time of its own, so that they do not march in step.
  clip:SetTime(math.random() * 0.5)
  local blend = self.display:CreateBlendAuto()
  blend:FromNode(self.display:GetAnimation())
  blend:ToNode(clip)
  blend:SetBlendTime(DemoFigure.BLEND_SECONDS)
  self.display:SetAnimation(blend)
end

-- feetY: the height of the ground under the figure; heading in degrees (0 along +z).
function DemoFigure:Place(x, feetY, z, heading, moving)
  self.place:SetPosition(Vector3(x, feetY, z))
  self.place:SetRotation(Vector3(0, math.rad(heading), 0))
  local clip = moving and "Walk" or "Idle"
  if clip ~= self.clip then
    self.clip = clip
    self:Play(clip)
  end
end

function DemoFigure:SetVisible(visible)
  self.display:SetVisibility(visible)
end
