#pragma once
// Draws a skinned model posed by its animation node tree and carries other display components
// on its bones. The nodes scripts make through it belong to it. An attachment ends from either
// side: a carried component that dies is dropped, and when the carrier dies the components it
// carried go back to the scene's display list.
#include <string>
#include <vector>

#include "graphics/animation/AN_AnimateAuto.h"
#include "graphics/animation/AN_BlendAuto.h"
#include "graphics/animation/AN_BoneReplace.h"
#include "graphics/animation/AN_BoneReplaceRecurse.h"
#include "graphics/animation/AnimationNodeSet.h"
#include "graphics/display/DisplayComponent.h"

namespace Nimbic {

class DisplayInfoAnimated : public DisplayComponent {
 public:
  DisplayInfoAnimated(Object* parent, const char* model);
  ~DisplayInfoAnimated() override;

  void Draw(float timeStep, bool keepLast) override;
  void DrawAttached(const Matrix& parent, float timeStep, bool keepLast) override;
  void SetScale(float scale) override { mScale = scale; }
  void SetVisibility(bool visible) override { mVisible = visible; }

  // Makes node the current animation; the previous one is left alive.
  void SetAnimation(AnimationNode* node);
  // Kills the current animation (an identity node cannot die), then makes node current.
  void SetAnimationDeletePrevious(AnimationNode* node);
  AnimationNode* GetAnimation() { return mNodes.GetRoot().GetChild(); }
  void SetReplacementTexture(const std::string& from, const std::string& to);
  void SetModel(const std::string& name) { mModelName = name; }
  void SetPretransform(const Vector3& yawPitchRoll, const Vector3& translation);

  AN_Identity* CreateIdentity() { return mNodes.Create<AN_Identity>(); }
  AN_AnimateAuto* CreateAnimateAuto() { return mNodes.Create<AN_AnimateAuto>(); }
  AN_BlendAuto* CreateBlendAuto() { return mNodes.Create<AN_BlendAuto>(); }
  AN_BoneReplace* CreateBoneReplace() { return mNodes.Create<AN_BoneReplace>(); }
  AN_BoneReplaceRecurse* CreateBoneReplaceRecurse() { return mNodes.Create<AN_BoneReplaceRecurse>(); }

  // Takes a component out of the scene's display list and draws it at the bone from now on;
  // a component not in the list is not attached.
  void AttachObject(DisplayComponent* component, const std::string& boneName);
  // Ends the attachment and puts the component back at the end of the display list.
  void RemoveAttachment(DisplayComponent* component);
  std::size_t GetAttachmentCount() const { return mAttachments.size(); }

 private:
  struct Attachment {
    DisplayComponent* component;
    TrackedObject::Handle handle;
    std::string boneName;
  };

  // A component carried at a bone, with the matrix it is drawn at.
  struct Carried {
    DisplayComponent* component;
    TrackedObject::Handle handle;
    Matrix parent;
  };

  // Draws this component and everything it carries, however deep the chain of carriers.
  void DrawWithAttachments(const Matrix& world, float timeStep, bool keepLast);
  // Draws this component alone, then queues its attachments (the first on top) with their
  // bone matrices, which must be read before another draw of the same mesh poses it anew.
  void DrawSkinned(const Matrix& world, float timeStep, bool keepLast, std::vector<Carried>& queue);
  Matrix BoneMatrix(const std::string& boneName);

  std::vector<Attachment> mAttachments;
  std::string mModelName;
  std::string mReplacementFrom;
  std::string mReplacementTo;
  Matrix mWorld;
  Matrix mLastWorld;
  Matrix mPretransform;
  float mScale = 1.0f;
  bool mVisible = true;
  AnimationNodeSet mNodes;
};

}  // namespace Nimbic
