/*
 * Draws a skinned model posed by its animation node tree, then the display components it carries
 * on its bones. DrawWithAttachments drives a stack of Carried entries: DrawSkinned draws one
 * carrier and pushes its live attachments with bone matrices read right after its own draw, and
 * carriers popped from the stack draw themselves the same way. Attachments hold handles, so
 * components that die are skipped and dropped. AttachObject and RemoveAttachment move components
 * between the display list and this carrier.
 */
#include "graphics/display/DisplayInfoAnimated.h"

#include "engine/Log.h"
#include "graphics/GraphicsManager.h"
#include "graphics/display/DisplayInfo.h"
#include "graphics/display/InverseTranspose.h"

namespace Nimbic {

DisplayInfoAnimated::DisplayInfoAnimated(Object* parent, const char* model)
    : DisplayComponent(parent), mModelName(model ? model : "") {}

DisplayInfoAnimated::~DisplayInfoAnimated() {
  Graphics* graphics = GetGraphics();
  if (!graphics) return;
  for (const Attachment& attachment : mAttachments) {
    // Only components still alive go back to the display list; dead ones are just forgotten.
    if (TrackedObject::IsAlive(attachment.handle)) graphics->GetDisplayList().Add(attachment.component);
  }
}

void DisplayInfoAnimated::SetAnimation(AnimationNode* node) { mNodes.GetRoot().SetChild(node); }

void DisplayInfoAnimated::SetAnimationDeletePrevious(AnimationNode* node) {
  // Passing the current node again does not kill it.
  if (AnimationNode* previous = mNodes.GetRoot().GetChild(); previous && previous != node) previous->Kill();
  SetAnimation(node);
}

void DisplayInfoAnimated::SetReplacementTexture(const std::string& from, const std::string& to) {
  mReplacementFrom = from;
  mReplacementTo = to;
}

void DisplayInfoAnimated::SetPretransform(const Vector3& yawPitchRoll, const Vector3& translation) {
  mPretransform = PretransformMatrix(yawPitchRoll, translation);
}

void DisplayInfoAnimated::Draw(float timeStep, bool keepLast) {
  DrawWithAttachments(OwnerWorldTransform(), timeStep, keepLast);
}

void DisplayInfoAnimated::DrawAttached(const Matrix& parent, float timeStep, bool keepLast) {
  DrawWithAttachments(mPretransform * parent, timeStep, keepLast);
}

// Carriers may carry carriers to any depth a script builds; an explicit queue instead of
// recursion keeps a long chain from exhausting the stack.
void DisplayInfoAnimated::DrawWithAttachments(const Matrix& world, float timeStep, bool keepLast) {
  // Used as a stack: the last entry pushed is drawn next.
  std::vector<Carried> queue;
  DrawSkinned(world, timeStep, keepLast, queue);
  while (!queue.empty()) {
    const Carried next = queue.back();
    queue.pop_back();
    if (!TrackedObject::IsAlive(next.handle)) continue;
    if (auto* carrier = dynamic_cast<DisplayInfoAnimated*>(next.component)) {
      // A carrier draws through DrawSkinned into the same stack instead of through DrawAttached,
      // so nesting never recurses.
      carrier->DrawSkinned(carrier->mPretransform * next.parent, timeStep, keepLast, queue);
    } else {
      next.component->DrawAttached(next.parent, timeStep, keepLast);
    }
  }
}

void DisplayInfoAnimated::DrawSkinned(const Matrix& world, float timeStep, bool keepLast, std::vector<Carried>& queue) {
  Graphics* graphics = GetGraphics();
  if (!mVisible || !graphics) return;
  mWorld = world;
  // Dead nodes are deleted only on a frame that does not keep the last matrices.
  if (!keepLast) mNodes.DeleteDead();
  if (!mReplacementFrom.empty()) graphics->SetReplacementTexture(mReplacementFrom, mReplacementTo);
  if (SelectDisplayTechnique("DrawSkinned")) {
    graphics->SetFloatConstant("MODEL_SCALE", mScale);
    graphics->SetMatrixConstant("WORLD_MATRIX", mWorld);
    graphics->SetMatrixConstant("LAST_WORLD_MATRIX", mLastWorld);
    graphics->SetMatrixConstant("WORLD_INVERSE_TRANSPOSE_MATRIX", InverseTranspose(mWorld));
    graphics->SetMeshWithMaterials(mModelName, "");
    // The animation advances by timeStep only when keepLast is set; otherwise it is posed without
    // time passing.
    graphics->SetAnimation(&mNodes.GetRoot(), keepLast ? timeStep : 0.0f);
    graphics->SetBoneMatrixArray("BONE_MATRIX_ARRAY");
    graphics->Draw();
  }
  // Unset after the draw so that later draws use the normal textures.
  if (!mReplacementFrom.empty()) graphics->UnsetReplacementTexture();
  if (!keepLast) mLastWorld = mWorld;
  // A carried component that died is dropped.
  std::erase_if(mAttachments, [](const Attachment& a) { return !TrackedObject::IsAlive(a.handle); });
  // Pushed in reverse so that the first attachment is popped and drawn first.
  for (auto attachment = mAttachments.rbegin(); attachment != mAttachments.rend(); ++attachment) {
    queue.push_back({attachment->component, attachment->handle, BoneMatrix(attachment->boneName) * mWorld});
  }
}

Matrix DisplayInfoAnimated::BoneMatrix(const std::string& boneName) {
  // Reached only through DrawSkinned, which returns early when there is no manager.
  const Mesh* mesh = GetGraphics()->FindMesh(mModelName);
  if (!mesh) {
    Log(LogOnce, "Graphics error: Attempt to get bone matrix for unknown mesh '%s'.\n", mModelName.c_str());
    return Matrix();
  }
  if (!mesh->mSkeleton || !mesh->mAnimationController) {
    Log(LogOnce, "Graphics error: Attempt to get bone matrix from a non-skinned mesh '%s'.\n", mModelName.c_str());
    return Matrix();
  }
  // A name the skeleton lacks stands for bone 0; the skeleton's names are left as they are.
  const int index = mesh->mSkeleton->FindBone(boneName);
  return mesh->mAnimationController->GetBoneMatrix(index < 0 ? 0 : static_cast<std::size_t>(index));
}

void DisplayInfoAnimated::AttachObject(DisplayComponent* component, const std::string& boneName) {
  Graphics* graphics = GetGraphics();
  if (!graphics || !component || component == this) return;
  // Remove fails for a component not in the list, which also keeps a component from being attached
  // twice.
  if (!graphics->GetDisplayList().Remove(component)) return;
  mAttachments.push_back({component, component->GetHandle(), boneName});
}

void DisplayInfoAnimated::RemoveAttachment(DisplayComponent* component) {
  const auto found = std::find_if(mAttachments.begin(), mAttachments.end(),
                                  [component](const Attachment& a) { return a.component == component; });
  if (found == mAttachments.end()) return;
  // Read before the erase, which invalidates found.
  const bool alive = TrackedObject::IsAlive(found->handle);
  mAttachments.erase(found);
  // A dead component is not put back.
  if (alive && GetGraphics()) GetGraphics()->GetDisplayList().Add(component);
}

}  // namespace Nimbic
