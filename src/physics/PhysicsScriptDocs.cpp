/*
 * Holds the reference text for the physics script API and registers it in two groups. kBound
 * documents what PhysicsManager binds in C++ (classes, constructors, methods and members), keyed
 * as scripts write them. kScript documents script-level names that none of those Bind calls
 * create. Each entry is a key, a description and sometimes an example snippet. Sentences that
 * several classes share are constants, so the same method reads the same on every body.
 */
#include "physics/PhysicsScriptDocs.h"

#include "scripting/ApiReferenceDocs.h"

namespace Nimbic {
namespace {

// Shared by every class that binds GetTransform; its last-row position matches the
// DoNothing:SetTransformPosOnly entry.
constexpr const char* kGetTransform = "The body's world transform: rotation and, in the last row, its position.";
// Shared by every class. The same id appears in RayQuery.instance_id and
// CollisionEntry.instance_id and is what ShootRayIgnoreID and RayCast's ignoreId take, so scripts
// can compare them.
constexpr const char* kGetInstanceID = "The body's id, as rays (RayQuery.instance_id) and collisions (CollisionEntry.instance_id) name it.";
// Used by DynamicObject, StaticObject, StaticMesh and Avatar; DoNothing has its own wording
// because it has no body.
constexpr const char* kGetPosition = "Its position in world units (the centre of the body).";
// Only DynamicObject uses it; Avatar's entry instead states that its velocity leaves out the Move
// velocity.
constexpr const char* kGetVelocity = "Its velocity in world units a second.";
// The velocity text for StaticObject, StaticMesh and DoNothing, the bodies the docs describe as
// never moving.
constexpr const char* kStaticVelocity = "Always (0, 0, 0): the body does not move.";
// Used by every class except DoNothing, whose entry says the count is always 0.
constexpr const char* kGetNumCollisions = "How many contacts the body had in the last physics step.";
// Valid indices run from 0 to GetNumCollisions() - 1: with 3 contacts, 0, 1 and 2 are valid and 3
// is out of range.
constexpr const char* kGetCollision =
    "One contact of the last step.\nindex: 0 to GetNumCollisions() - 1; one outside logs an error and gives an "
    "empty entry.";
// Treats the ray as a finite segment scaled by direction: a direction of length 2 is tested out to
// 2000 units, and one of length 0.5 only to 500.
constexpr const char* kRayIntersect =
    "Distance along a ray from origin to this body, world units; PHYSICS_NO_HIT when missed.\ndirection: tested up "
    "to 1000 times its length.";
// Shared by DynamicObject and Avatar; DoNothing's SetPosition has its own text.
constexpr const char* kSetPosition = "Moves the body to a position at once (world units).";
// Only DynamicObject uses it; Avatar's SetVelocity entry speaks of its physical velocity, apart
// from Move.
constexpr const char* kSetVelocity = "Sets its velocity, world units a second.";

// Keys follow script syntax: "Class" for a type, "Class(args)" for a constructor,
// "Class:Method(args)" for a method and "Class.member" for a field, with snake_case argument names
// such as ignored_id for the C++ ignoredId. The gravity of -20 quoted here repeats the value set
// in the Physics constructor. Angle units differ by class: Avatar headings are degrees, while
// DynamicObject, StaticObject and DoNothing take radians. The stated Euler orders also differ
// (DynamicObject x, y, z; the DoNothing constructor y, x, z), so check each entry against its own
// class.
const ApiDoc kBound[] = {
    {"PhysicsManager",
     "The physics world: rigid bodies and characters made as components, stepped every frame with gravity (-20 "
     "units per second squared along y), and ray queries. Its one object is the global `Physics`, owned by the "
     "engine. Bodies are the components DynamicObject, StaticObject, StaticMesh, Avatar and DoNothing; add one to "
     "an object under \"Physics\"."},
    {"Physics", "The physics manager (class PhysicsManager)."},
    {"PhysicsManager:ShootRay(origin, direction)",
     "Casts a ray and reports the nearest body hit (ties go to the smaller id).\norigin: start, world "
     "units.\ndirection: need not be unit length; the ray is tested up to 1000 times its length.",
     "local hit = Physics:ShootRay(Vector3(0, 10, 0), Vector3(0, -1, 0))\n"
     "if hit.collided then print(hit.distance, hit.instance_id) end"},
    {"PhysicsManager:ShootRayIgnoreID(origin, direction, ignored_id)",
     "As ShootRay, passing through the body whose instance id is ignored_id (usually the caster's own)."},
    {"PhysicsManager:SetSleeping(enabled)", "Lets bodies at rest sleep (not simulated until touched) when true; false wakes every body."},
    {"RayQuery", "The answer of a ray query; a plain value the script owns."},
    {"RayQuery.collided", "True when a body was hit."},
    {"RayQuery.distance", "Distance from the origin to the hit, world units; PHYSICS_NO_HIT (the largest float) on a miss."},
    {"RayQuery.instance_id", "Id of the body hit (GetInstanceID of its component); meaningless on a miss."},
    {"CollisionEntry", "One contact of a body in the last physics step (GetCollision); a plain value the script owns."},
    {"CollisionEntry.relative_velocity", "How fast the bodies closed in on each other, world units a second (zero when they were not closing)."},
    {"CollisionEntry.point_of_contact", "The contact point in world space."},
    {"CollisionEntry.penetration_depth", "How deep the bodies overlapped, world units."},
    {"CollisionEntry.contact_normal", "Unit normal of the contact (the same vector for both bodies)."},
    {"CollisionEntry.instance_id", "Id of the other body."},
    {"PhysVector3", "The physics library's 3-vector, as CollisionEntry members give it; Vector2, Vector3 and Vector4 convert to it."},
    {"PhysVector3()", "(0, 0, 0)."},
    {"PhysVector3(x, y, z)", "A vector of three numbers, world units."},
    {"PhysVector3.x", "x component."},
    {"PhysVector3.y", "y component (up)."},
    {"PhysVector3.z", "z component."},
    {"PhysVector2", "The physics library's 2-vector; Vector2, Vector3 and Vector4 convert to it (x, y)."},
    {"PhysVector2()", "(0, 0)."},
    {"PhysVector2(x, y)", "A vector of two numbers."},
    {"PhysVector2.x", "x component."},
    {"PhysVector2.y", "y component."},
    {"PhysVector4", "The physics library's 4-vector; Vector2, Vector3 and Vector4 convert to it, missing components 0."},
    {"PhysVector4()", "(0, 0, 0, 0)."},
    {"PhysVector4(x, y, z, w)", "A vector of four numbers."},
    {"PhysVector4.x", "x component."},
    {"PhysVector4.y", "y component."},
    {"PhysVector4.z", "z component."},
    {"PhysVector4.w", "w component."},
    // ---- dynamic bodies
    {"DynamicObject",
     "A box-shaped rigid body that falls, collides, bounces and turns. Made and owned by scripts: add it to its "
     "object under \"Physics\"; deleting it takes it out of the world.",
     "local crate = GameObject(\"crate\")\ncrate:AddComponent(DynamicObject(crate.object, Vector3(0, 5, 0), "
     "Vector3(1, 1, 1)), \"Physics\")"},
    {"DynamicObject(parent_object, position, dimensions)",
     "A box body.\nparent_object: its Object.\nposition: centre, world units.\ndimensions: full edge lengths along "
     "x, y, z."},
    {"DynamicObject:GetTransform()", kGetTransform},
    {"DynamicObject:GetInstanceID()", kGetInstanceID},
    {"DynamicObject:SetVelocity(velocity)", kSetVelocity},
    {"DynamicObject:SetPosition(position)", kSetPosition},
    {"DynamicObject:GetPosition()", kGetPosition},
    {"DynamicObject:GetVelocity()", kGetVelocity},
    {"DynamicObject:SetOrientation(angles)", "Turns the body to Euler angles in radians (x, then y, then z)."},
    {"DynamicObject:RayIntersect(origin, direction)", kRayIntersect},
    {"DynamicObject:GetNumCollisions()", kGetNumCollisions},
    {"DynamicObject:GetCollision(index)", kGetCollision},
    {"DynamicObject:SetLockedMode(locked)", "Holds the body still (no velocity, not hit by rays) while true."},
    // ---- static bodies
    {"StaticObject", "A box that never moves: floors, walls, crates fixed in place. Made and owned by scripts."},
    {"StaticObject(parent_object, position, orientation, dimensions)",
     "A fixed box.\nposition: centre, world units.\norientation: Euler angles in radians.\ndimensions: full edge "
     "lengths."},
    {"StaticObject:GetTransform()", kGetTransform},
    {"StaticObject:GetInstanceID()", kGetInstanceID},
    {"StaticObject:GetPosition()", kGetPosition},
    {"StaticObject:GetVelocity()", kStaticVelocity},
    {"StaticObject:GetNumCollisions()", kGetNumCollisions},
    {"StaticObject:GetCollision(index)", kGetCollision},
    {"StaticMesh", "A fixed body with the triangles of a loaded model (terrain, level geometry). Made and owned by scripts."},
    {"StaticMesh(parent_object, mesh_name)",
     "A fixed triangle mesh.\nmesh_name: a \"Model\" asset already loaded; an unknown one gives a body nothing hits."},
    {"StaticMesh:GetTransform()", kGetTransform},
    {"StaticMesh:RayIntersect(origin, direction)", kRayIntersect},
    {"StaticMesh:GetInstanceID()", kGetInstanceID},
    {"StaticMesh:GetPosition()", kGetPosition},
    {"StaticMesh:GetVelocity()", kStaticVelocity},
    {"StaticMesh:GetNumCollisions()", kGetNumCollisions},
    {"StaticMesh:GetCollision(index)", kGetCollision},
    // ---- avatar
    {"Avatar",
     "A character body: an upright prism that never tips over, walks with Move, stays on the ground (climbing steps "
     "up to its step height) and is pushed out of other bodies. Made and owned by scripts.",
     "local body = Avatar(hero.object, Vector3(0, 2, 0), 1.8, 0.3, 0.4, 80)\nhero:AddComponent(body, \"Physics\")\n"
     "body:Move(Vector3(0, 0, 3))   -- this frame, 3 units a second forward\n"
     "if body:IsOnGround() then body:SetVelocityInDirection(Vector3(0, 8, 0), Vector3(0, 1, 0)) end   -- jump"},
    {"Avatar(parent_object, position, height, step_height, radius, mass)",
     "A character.\nposition: its centre, world units.\nheight: full height.\nstep_height: the highest step it walks "
     "up.\nradius: half its width.\nmass: in the units of the other bodies' masses."},
    {"Avatar:GetTransform()", kGetTransform},
    {"Avatar:GetInstanceID()", kGetInstanceID},
    {"Avatar:SetMaxMoveSpeed(speed)", "Caps the speed the Move calls of one frame add up to, world units a second."},
    {"Avatar:Move(velocity)",
     "Walks with a velocity (world units a second) for the next frame; calls in one frame add up (capped by "
     "SetMaxMoveSpeed). A NaN or infinite component is ignored."},
    {"Avatar:SetVelocityInDirection(velocity, direction)",
     "Replaces the part of its velocity along direction with velocity (a jump: (0, 8, 0) along (0, 1, 0))."},
    {"Avatar:Displace(offset)", "Moves it by an offset at once, world units."},
    {"Avatar:SetRotation(degrees)", "Its heading in degrees about the vertical axis (drawing only; the body does not turn)."},
    {"Avatar:SetOrientation(degrees)", "The same as SetRotation."},
    {"Avatar:GetRotation()", "Its heading in degrees."},
    {"Avatar:GetOrientation()", "Its heading in degrees (the same as GetRotation)."},
    {"Avatar:SetPosition(position)", kSetPosition},
    {"Avatar:GetPosition()", kGetPosition},
    {"Avatar:GetVelocity()", "Its physical velocity (falling, pushes), without the Move velocity."},
    {"Avatar:SetVelocity(velocity)", "Sets its physical velocity, world units a second."},
    {"Avatar:IsOnGround()", "True while its ground probe finds ground under it."},
    {"Avatar:RayIntersect(origin, direction)", kRayIntersect},
    {"Avatar:GetNumCollisions()", kGetNumCollisions},
    {"Avatar:GetCollision(index)", kGetCollision},
    // ---- do nothing
    {"DoNothing",
     "A transform with no body: places objects that should be drawn (or heard) somewhere without taking part in "
     "physics. Made and owned by scripts."},
    {"DoNothing(parent_object)", "At the origin, unrotated."},
    {"DoNothing(parent_object, position)", "At a position, world units."},
    {"DoNothing(parent_object, position, rotation)", "At a position, turned by Euler angles in radians (y, then x, then z)."},
    {"DoNothing:SetTransform(transform)", "Takes the rotation and position of a matrix."},
    {"DoNothing:SetTransformPosOnly(transform)", "Takes only the position (last row) of a matrix."},
    {"DoNothing:GetTransform()", kGetTransform},
    {"DoNothing:GetInstanceID()", kGetInstanceID},
    {"DoNothing:SetPosition(position)", "Moves it, world units."},
    {"DoNothing:GetPosition()", "Its position, world units."},
    {"DoNothing:SetRotation(rotation)", "Turns it to Euler angles in radians (x, y, z)."},
    {"DoNothing:GetVelocity()", kStaticVelocity},
    {"DoNothing:GetNumCollisions()", "Always 0: it collides with nothing."},
    {"DoNothing:GetCollision(index)", kGetCollision},
    {"DoNothing:GetForward()", "Unit vector of its local z axis in world space."},
    {"DoNothing:GetUp()", "Unit vector of its local y axis in world space."},
    {"DoNothing:GetRight()", "Unit vector of its local x axis in world space."},
};

// Script-level names use annotated keys ("name: Type", "?" for an optional argument, a trailing
// return type) instead of kBound's call forms. RayCast reports a miss as nil, while RayIntersect
// and RayQuery.distance give PHYSICS_NO_HIT. In its example, a downward cast from the body's
// position that returns 0.6 passes the distance < 1 test and prints the id of the body beneath.
// GetCollisions and IsTouching take the component itself and, like GetCollision, cover only the
// last step.
const ApiDoc kScript[] = {
    {"PHYSICS_NO_HIT: number", "The distance a ray reports when it hits nothing (the largest float)."},
    {"RayCast(origin: Vector3, direction: Vector3, ignoreId?: number): number, number",
     "Casts a ray; returns the distance and the id of the body hit, or nil when nothing is hit.\nignoreId: a body the "
     "ray passes through, usually the caster's own.",
     "local distance, id = RayCast(position, Vector3(0, -1, 0), body:GetInstanceID())\n"
     "if distance and distance < 1 then print(\"standing on\", id) end"},
    {"GetCollisions(body: Component): CollisionEntry[]", "Every contact a physics component had in the last step, as a list."},
    {"IsTouching(body: Component, otherId: number): boolean", "True when body touched the body with instance id otherId in the last step."},
};

}  // namespace

// Registers kBound as Binding docs and kScript as Script docs, keeping the two groups apart. It is
// called from Physics::RegisterFunctions only when the manager has an engine, and before any Bind
// call there.
void RegisterPhysicsScriptDocs() {
  RegisterApiDocs(ApiDocKind::Binding, kBound);
  RegisterApiDocs(ApiDocKind::Script, kScript);
}

}  // namespace Nimbic
