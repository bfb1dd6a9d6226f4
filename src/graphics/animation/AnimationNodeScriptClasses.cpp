/*
 * Registers the animation node classes with the scripting layer. It binds the AnimationNode base
 * first, then each concrete node with AnimationNode given as its base, its own IsDead and the
 * setters scripts may call. The two bone-replacing classes share one template that binds the same
 * five methods.
 */
#include "graphics/animation/AnimationNodeScriptClasses.h"

#include "graphics/animation/AN_AnimateAuto.h"
#include "graphics/animation/AN_BlendAuto.h"
#include "graphics/animation/AN_BoneReplace.h"
#include "graphics/animation/AN_BoneReplaceRecurse.h"
#include "graphics/animation/AN_Identity.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

template <class T>
void BindBoneReplacement(Scripting& s, const char* name) {
  s.BindClass<T, AnimationNode>(name);
  // The unary plus turns each captureless lambda into a plain function pointer.
  s.BindMethod<T>("IsDead", +[](const T& node) { return node.IsDead(); });
  s.BindMethod<T>("AddBone", +[](T& node, const std::string& bone) { node.AddBone(bone); });
  s.BindMethod<T>("RemoveBone", +[](T& node, const std::string& bone) { node.RemoveBone(bone); });
  // These lambdas drop the bool that SetBaseNode and SetOverlayNode return, so a script learns of
  // a refused child only through the logged message.
  s.BindMethod<T>("SetBaseNode", +[](T& node, AnimationNode* base) { node.SetBaseNode(base); });
  s.BindMethod<T>("SetOverlayNode", +[](T& node, AnimationNode* overlay) { node.SetOverlayNode(overlay); });
}

}  // namespace

void BindAnimationNodeClasses(Scripting& s) {
  s.BindClass<AnimationNode>("AnimationNode");
  s.BindMethod<AnimationNode>("IsDead", +[](const AnimationNode& node) { return node.IsDead(); });

  s.BindClass<AN_Identity, AnimationNode>("AN_Identity");
  s.BindMethod<AN_Identity>("IsDead", +[](const AN_Identity& node) { return node.IsDead(); });

  s.BindClass<AN_AnimateAuto, AnimationNode>("AN_AnimateAuto");
  s.BindMethod<AN_AnimateAuto>("IsDead", +[](const AN_AnimateAuto& node) { return node.IsDead(); });
  s.BindMethod<AN_AnimateAuto>("SetAnimationName", &AN_AnimateAuto::SetAnimationName);
  // The explicit return type hands scripts a std::string whatever GetAnimationName returns.
  s.BindMethod<AN_AnimateAuto>("GetAnimationName",
                               +[](const AN_AnimateAuto& node) -> std::string { return node.GetAnimationName(); });
  s.BindMethod<AN_AnimateAuto>("SetLoopCount", &AN_AnimateAuto::SetLoopCount);
  s.BindMethod<AN_AnimateAuto>("SetPlaySpeed", &AN_AnimateAuto::SetPlaySpeed);
  s.BindMethod<AN_AnimateAuto>("SetTime", &AN_AnimateAuto::SetTime);

  s.BindClass<AN_BlendAuto, AnimationNode>("AN_BlendAuto");
  s.BindMethod<AN_BlendAuto>("IsDead", +[](const AN_BlendAuto& node) { return node.IsDead(); });
  s.BindMethod<AN_BlendAuto>("SetBlendTime", &AN_BlendAuto::SetBlendTime);
  s.BindMethod<AN_BlendAuto>("FromNode", +[](AN_BlendAuto& node, AnimationNode* from) { node.FromNode(from); });
  s.BindMethod<AN_BlendAuto>("ToNode", +[](AN_BlendAuto& node, AnimationNode* to) { node.ToNode(to); });

  // Both bone-replacing classes get the same AddBone, RemoveBone and slot setters, which
  // BoneReplacement declares.
  BindBoneReplacement<AN_BoneReplace>(s, "AN_BoneReplace");
  BindBoneReplacement<AN_BoneReplaceRecurse>(s, "AN_BoneReplaceRecurse");
}

}  // namespace Nimbic
