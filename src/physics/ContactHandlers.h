#pragma once
// The seven pair handlers. Each records the contact on both bodies and responds: constraints for
// dynamic bodies, direct pushes for avatars. The MPR test takes the first body as shape A, so the
// contact normal points from the second body towards the first.
namespace Nimbic {

class PhysicsObject;

namespace ContactHandlers {

void DynamicDynamic(PhysicsObject& a, PhysicsObject& b);
void DynamicStatic(PhysicsObject& dynamic, PhysicsObject& fixed);
void DynamicMesh(PhysicsObject& dynamic, PhysicsObject& mesh);
void AvatarMesh(PhysicsObject& avatar, PhysicsObject& mesh);
void AvatarDynamic(PhysicsObject& avatar, PhysicsObject& dynamic);
void AvatarStatic(PhysicsObject& avatar, PhysicsObject& fixed);
void AvatarAvatar(PhysicsObject& first, PhysicsObject& second);

}  // namespace ContactHandlers
}  // namespace Nimbic
