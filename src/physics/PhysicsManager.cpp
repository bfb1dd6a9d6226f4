/*
 * Implements the Physics manager, which owns the simulation world. The constructor adds gravity to
 * the world's global forces. RegisterFunctions binds the value types scripts get back and the
 * global `Physics`, BindScript binds the five body components, Initialize runs the physics script
 * and registers the asset handler, and Update advances the world each frame. Every hook that needs
 * the engine returns early when GetOwner is null. Ray queries convert engine vectors to
 * PhysVector3 and pass the answer through MarkMiss.
 */
#include "physics/PhysicsManager.h"

#include <memory>

#include "assets/AssetHandler.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "physics/ComponentSupport.h"
#include "physics/DoNothing.h"
#include "physics/LinearDownwardGravity.h"
#include "physics/PhysicsAvatar.h"
#include "physics/PhysicsDynamicObject.h"
#include "physics/PhysicsScriptDocs.h"
#include "physics/PhysicsStaticMesh.h"
#include "physics/PhysicsStaticObject.h"
#include "physics/PhysVector2.h"
#include "physics/PhysVector4.h"
#include "scripting/Scripting.h"

namespace Nimbic {

namespace {

// A query with collided false gets instance_id -1 whatever the system left there, and a hit passes
// unchanged; for example, collided false with instance_id 7 comes back with -1.
RayQuery MarkMiss(RayQuery query) {
  if (!query.collided) query.instance_id = -1;
  return query;
}

// Load callback of the "Physics" asset handler; the first argument is unused and user is the
// manager passed in Initialize. A null name or file is ignored; otherwise the bytes, embedded
// zeros included, are copied into a string stored under assetName.
void StorePhysicsAsset(const char*, const char* assetName, LoadedFile* file, void* user) {
  if (!assetName || !file) return;
  static_cast<Physics*>(user)->StoreAsset(assetName, std::string(file->data.begin(), file->data.end()));
}


// Argument types come from BindConstructor's template arguments; the string only names the
// parameters for script authors. DynamicObject is the only body given SetLockedMode.
void BindDynamicObject(Scripting& s) {
  using C = PhysicsDynamicObject;
  s.BindClass<C, Component>("DynamicObject");
  s.BindConstructor<C, Object*, const Vector3&, const Vector3&>(
      "Object* parent_object, D3DXVECTOR3& position, D3DXVECTOR3& dimensions");
  s.BindMethod<C>("GetTransform", &C::GetTransform);
  s.BindMethod<C>("GetInstanceID", &C::GetInstanceID);
  s.BindMethod<C>("SetVelocity", &C::SetVelocity);
  s.BindMethod<C>("SetPosition", &C::SetPosition);
  s.BindMethod<C>("GetPosition", &C::GetPosition);
  s.BindMethod<C>("GetVelocity", &C::GetVelocity);
  s.BindMethod<C>("SetOrientation", &C::SetOrientation);
  // RayIntersect is overloaded on the body, so the cast picks the version taking two Vector3
  // values and returning the distance.
  s.BindMethod<C>("RayIntersect", static_cast<float (C::*)(const Vector3&, const Vector3&)>(&C::RayIntersect));
  s.BindMethod<C>("GetNumCollisions", &C::GetNumCollisions);
  s.BindMethod<C>("GetCollision", &C::GetCollision);
  s.BindMethod<C>("SetLockedMode", &C::SetLockedMode);
}

// No setter is bound, so scripts fix a StaticObject's position, orientation and dimensions through
// the constructor alone.
void BindStaticObject(Scripting& s) {
  using C = PhysicsStaticObject;
  s.BindClass<C, Component>("StaticObject");
  s.BindConstructor<C, Object*, const Vector3&, const Vector3&, const Vector3&>(
      "Object* parent_object, D3DXVECTOR3& position, D3DXVECTOR3& orientation, D3DXVECTOR3& dimensions");
  s.BindMethod<C>("GetTransform", &C::GetTransform);
  s.BindMethod<C>("GetInstanceID", &C::GetInstanceID);
  s.BindMethod<C>("GetPosition", &C::GetPosition);
  s.BindMethod<C>("GetVelocity", &C::GetVelocity);
  s.BindMethod<C>("GetNumCollisions", &C::GetNumCollisions);
  s.BindMethod<C>("GetCollision", &C::GetCollision);
}

void BindStaticMesh(Scripting& s) {
  using C = PhysicsStaticMesh;
  s.BindClass<C, Component>("StaticMesh");
  s.BindConstructor<C, Object*, const char*>("Object* parent_object, const char* mesh_name");
  s.BindMethod<C>("GetTransform", &C::GetTransform);
  s.BindMethod<C>("RayIntersect", static_cast<float (C::*)(const Vector3&, const Vector3&)>(&C::RayIntersect));
  s.BindMethod<C>("GetInstanceID", &C::GetInstanceID);
  s.BindMethod<C>("GetPosition", &C::GetPosition);
  s.BindMethod<C>("GetVelocity", &C::GetVelocity);
  s.BindMethod<C>("GetNumCollisions", &C::GetNumCollisions);
  s.BindMethod<C>("GetCollision", &C::GetCollision);
}

void BindAvatar(Scripting& s) {
  using C = PhysicsAvatar;
  s.BindClass<C, Component>("Avatar");
  s.BindConstructor<C, Object*, Vector3, float, float, float, float>(
      "Object* parent_object, D3DXVECTOR3 position, float height, float step_height, float radius, float mass");
  s.BindMethod<C>("GetTransform", &C::GetTransform);
  s.BindMethod<C>("GetInstanceID", &C::GetInstanceID);
  s.BindMethod<C>("SetMaxMoveSpeed", &C::SetMaxMoveSpeed);
  s.BindMethod<C>("Move", &C::Move);
  s.BindMethod<C>("SetVelocityInDirection", &C::SetVelocityInDirection);
  // PhysicsAvatar declares Displace(const Vector3&) and also pulls in Avatar::Displace with a
  // using-declaration, so the cast is needed to choose the engine-vector overload.
  s.BindMethod<C>("Displace", static_cast<void (C::*)(const Vector3&)>(&C::Displace));
  s.BindMethod<C>("SetRotation", &C::SetRotation);
  s.BindMethod<C>("SetOrientation", &C::SetOrientation);
  s.BindMethod<C>("GetRotation", &C::GetRotation);
  s.BindMethod<C>("GetOrientation", &C::GetOrientation);
  s.BindMethod<C>("SetPosition", &C::SetPosition);
  s.BindMethod<C>("GetPosition", &C::GetPosition);
  s.BindMethod<C>("GetVelocity", &C::GetVelocity);
  s.BindMethod<C>("SetVelocity", &C::SetVelocity);
  s.BindMethod<C>("IsOnGround", &C::IsOnGround);
  s.BindMethod<C>("RayIntersect", static_cast<float (C::*)(const Vector3&, const Vector3&)>(&C::RayIntersect));
  s.BindMethod<C>("GetNumCollisions", &C::GetNumCollisions);
  s.BindMethod<C>("GetCollision", &C::GetCollision);
}

// Three constructors let scripts omit rotation, or both position and rotation; only this class
// gets the transform setters and the direction getters.
void BindDoNothing(Scripting& s) {
  using C = DoNothing;
  s.BindClass<C, Component>("DoNothing");
  s.BindConstructor<C, Object*>("Object* parent_object");
  s.BindConstructor<C, Object*, const Vector3&>("Object* parent_object, D3DXVECTOR3& position");
  s.BindConstructor<C, Object*, const Vector3&, const Vector3&>(
      "Object* parent_object, D3DXVECTOR3& position, D3DXVECTOR3& rotation");
  s.BindMethod<C>("SetTransform", &C::SetTransform);
  s.BindMethod<C>("SetTransformPosOnly", &C::SetTransformPosOnly);
  s.BindMethod<C>("GetTransform", &C::GetTransform);
  s.BindMethod<C>("GetInstanceID", &C::GetInstanceID);
  s.BindMethod<C>("SetPosition", &C::SetPosition);
  s.BindMethod<C>("GetPosition", &C::GetPosition);
  s.BindMethod<C>("SetRotation", &C::SetRotation);
  s.BindMethod<C>("GetVelocity", &C::GetVelocity);
  s.BindMethod<C>("GetNumCollisions", &C::GetNumCollisions);
  s.BindMethod<C>("GetCollision", &C::GetCollision);
  s.BindMethod<C>("GetForward", &C::GetForward);
  s.BindMethod<C>("GetUp", &C::GetUp);
  s.BindMethod<C>("GetRight", &C::GetRight);
}

// The physics vectors take any script vector where one is expected: the components both have,
// the others zero.
template <class V>
void AllowVectorConversions(Scripting& s) {
  s.AllowConversion<Vector2, V>();
  s.AllowConversion<Vector3, V>();
  s.AllowConversion<Vector4, V>();
}

// Called before CollisionEntry is bound, whose vector members the docs give as PhysVector3. Each
// vector gets a zero-argument and a full constructor, field access, and conversions from the
// engine vectors.
void BindPhysVectors(Scripting& s) {
  s.BindClass<PhysVector2>("PhysVector2");
  s.BindConstructor<PhysVector2>("");
  s.BindConstructor<PhysVector2, float, float>("float x, float y");
  s.BindMember<PhysVector2>("x", &PhysVector2::x);
  s.BindMember<PhysVector2>("y", &PhysVector2::y);
  AllowVectorConversions<PhysVector2>(s);

  s.BindClass<PhysVector3>("PhysVector3");
  s.BindConstructor<PhysVector3>("");
  s.BindConstructor<PhysVector3, float, float, float>("float x, float y, float z");
  s.BindMember<PhysVector3>("x", &PhysVector3::x);
  s.BindMember<PhysVector3>("y", &PhysVector3::y);
  s.BindMember<PhysVector3>("z", &PhysVector3::z);
  AllowVectorConversions<PhysVector3>(s);

  s.BindClass<PhysVector4>("PhysVector4");
  s.BindConstructor<PhysVector4>("");
  s.BindConstructor<PhysVector4, float, float, float, float>("float x, float y, float z, float w");
  s.BindMember<PhysVector4>("x", &PhysVector4::x);
  s.BindMember<PhysVector4>("y", &PhysVector4::y);
  s.BindMember<PhysVector4>("z", &PhysVector4::z);
  s.BindMember<PhysVector4>("w", &PhysVector4::w);
  AllowVectorConversions<PhysVector4>(s);
}

}  // namespace

// The world's global forces own the generator under the key "gravity"; the PhysicsManager docs
// quote the same -20, so change both together.
Physics::Physics() {
  mSystem.GetGlobalForces().AddForceGenerator("gravity", std::make_unique<LinearDownwardGravity>(-20.0f));
}

// UseClassTable runs even without an engine; everything after it needs Scripting. Docs are
// registered before any binding. The global `Physics` refers to this manager itself, so scripts
// call into this very object.
void Physics::RegisterFunctions() {
  UseClassTable<Physics>();
  Engine* engine = GetOwner();
  if (!engine) return;
  Scripting& s = engine->GetScripting();
  RegisterPhysicsScriptDocs();
  BindPhysVectors(s);
  s.BindClass<Physics>("PhysicsManager");
  s.BindClass<RayQuery>("RayQuery");
  s.BindMember<RayQuery>("collided", &RayQuery::collided);
  s.BindMember<RayQuery>("distance", &RayQuery::distance);
  s.BindMember<RayQuery>("instance_id", &RayQuery::instance_id);
  s.BindMethod<Physics>("ShootRay", &Physics::ShootRay);
  s.BindMethod<Physics>("ShootRayIgnoreID", &Physics::ShootRayIgnoreID);
  s.BindMethod<Physics>("SetSleeping", &Physics::SetSleeping);
  s.BindClass<CollisionEntry>("CollisionEntry");
  s.BindMember<CollisionEntry>("relative_velocity", &CollisionEntry::relative_velocity);
  s.BindMember<CollisionEntry>("point_of_contact", &CollisionEntry::point_of_contact);
  s.BindMember<CollisionEntry>("penetration_depth", &CollisionEntry::penetration_depth);
  s.BindMember<CollisionEntry>("contact_normal", &CollisionEntry::contact_normal);
  s.BindMember<CollisionEntry>("instance_id", &CollisionEntry::instance_id);
  s.AddGlobalReference<Physics>("Physics", this);
}

// Binds the component classes, separately from the value types and global that RegisterFunctions
// binds.
void Physics::BindScript() {
  Engine* engine = GetOwner();
  if (!engine) return;
  Scripting& s = engine->GetScripting();
  BindAvatar(s);
  BindDoNothing(s);
  BindDynamicObject(s);
  BindStaticObject(s);
  BindStaticMesh(s);
}

// The physics script runs before the handler is registered. Through a named call on the asset
// manager, files of the physics asset folder go to StorePhysicsAsset, and the other three
// callbacks are the shared ignore helpers. this becomes the user pointer that the store callback
// casts back.
void Physics::Initialize() {
  Engine* engine = GetOwner();
  if (!engine) return;
  engine->GetScripting().RunFile("../assets/scripts/Physics.lua");
  CallNamed<RegisterHandlerCall>(engine->GetManager("AssetManager"), "RegisterHandler", "Physics",
                                 "..\\assets\\physics\\", &StorePhysicsAsset, &IgnoreAssetLoadedInThread,
                                 &IgnoreAssetLoaded, &IgnoreAssetLoadStart, static_cast<void*>(this));
}

void Physics::Update() {
  if (Engine* engine = GetOwner()) mSystem.Update(engine->GetFrameTime());
}

// Distance and collided come from the system unchanged; only a miss's id is rewritten.
RayQuery Physics::ShootRay(const Vector3& origin, const Vector3& direction) {
  return MarkMiss(mSystem.ShootRay(ToPhysVector3(origin), ToPhysVector3(direction)));
}

// As ShootRay, with ignoredId handed to the system so that it skips that body.
RayQuery Physics::ShootRayIgnoreID(const Vector3& origin, const Vector3& direction, int ignoredId) {
  return MarkMiss(mSystem.ShootRayIgnoreID(ToPhysVector3(origin), ToPhysVector3(direction), ignoredId));
}

// contents is moved into the map, so the string built by the callback is not copied again; a
// repeated name overwrites the earlier contents.
void Physics::StoreAsset(const std::string& name, std::string contents) { mAssets[name] = std::move(contents); }

}  // namespace Nimbic
