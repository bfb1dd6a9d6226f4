-- Physics helpers for game scripts, run once when the physics manager starts.
-- The global Physics (class PhysicsManager) answers ShootRay and ShootRayIgnoreID; bodies are the
-- components DynamicObject, StaticObject, StaticMesh, Avatar and DoNothing.

-- The largest float: the distance a ray reports when it hits nothing.
PHYSICS_NO_HIT = 3.4028234663852886e38

-- Casts a ray and returns the distance and the id of the body hit, or nil when nothing is hit.
-- ignoreId (optional) names a body the ray passes through, usually the caster's own.
function RayCast(origin, direction, ignoreId)
  local query
  if ignoreId then
    query = Physics:ShootRayIgnoreID(origin, direction, ignoreId)
  else
    query = Physics:ShootRay(origin, direction)
  end
  if not query.collided then
    return nil
  end
  return query.distance, query.instance_id
end

-- Every contact a physics component reported in the last step, as a plain list.
function GetCollisions(body)
  local contacts = {}
  for index = 0, body:GetNumCollisions() - 1 do
    contacts[#contacts + 1] = body:GetCollision(index)
  end
  return contacts
end

-- True when body touched the body with instance id otherId in the last step.
function IsTouching(body, otherId)
  for index = 0, body:GetNumCollisions() - 1 do
    if body:GetCollision(index).instance_id == otherId then
      return true
    end
  end
  return false
end
