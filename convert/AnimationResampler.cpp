/*
 * Converts each scene animation into per-bone key tracks sampled at a fixed rate.
 * ResampleAnimations names every clip and rejects the whole call if any clip's length is out of
 * range, then passes each clip to Resample. At each sample time, Resample evaluates every scene
 * node's local transform, either from its channel's interpolated keys or from its rest pose. It
 * accumulates global transforms down the node list, then derives each bone's pose relative to its
 * parent bone from the two globals. Each pose is decomposed and mirrored into the engine's
 * handedness, and only its translation and rotation are written into the key.
 */
#include "AnimationResampler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "Handedness.h"
#include "SceneNodes.h"

namespace Nimbic::Convert {
namespace {

// The index of the last key at or before time (0 when time is before the first).
template <class Key>
unsigned KeyBefore(const Key* keys, unsigned count, double time) {
  // A linear scan from the first key. With keys at 0, 10 and 20, time 15 gives 1, time 25 gives 2
  // and time -5 gives 0.
  unsigned k = 0;
  while (k + 1 < count && keys[k + 1].mTime <= time) ++k;
  return k;
}

template <class Key>
float Blend(const Key* keys, unsigned count, double time, unsigned& k) {
  // s is the fraction of the way from key k to key k + 1. With keys at 0 and 10 and time 4, k is 0
  // and s is 0.4.
  k = KeyBefore(keys, count, time);
  // When k is the last key (a single key, or a time past the end) there is nothing to blend
  // toward, so callers must test k as well as s.
  if (k + 1 >= count) return 0.0f;
  const double span = keys[k + 1].mTime - keys[k].mTime;
  // Two keys at the same time give a zero span and select the earlier key rather than dividing by
  // zero; the clamp keeps times before the first key at that key.
  return span > 0 ? static_cast<float>(std::clamp((time - keys[k].mTime) / span, 0.0, 1.0)) : 0.0f;
}

aiVector3D SampleVector(const aiVectorKey* keys, unsigned count, double time) {
  unsigned k = 0;
  const float s = Blend(keys, count, time, k);
  // One key, or a time at or past the last key, holds that key's value.
  if (k + 1 >= count) return keys[k].mValue;
  return keys[k].mValue + (keys[k + 1].mValue - keys[k].mValue) * s;
}

aiQuaternion SampleRotation(const aiQuatKey* keys, unsigned count, double time) {
  unsigned k = 0;
  const float s = Blend(keys, count, time, k);
  if (k + 1 >= count) return keys[k].mValue;
  aiQuaternion out;
  // Assimp interpolates spherically; normalising keeps the result a unit quaternion for the matrix
  // built from it.
  aiQuaternion::Interpolate(out, keys[k].mValue, keys[k + 1].mValue, s);
  return out.Normalize();
}

// A node's own transform at a time: its channel where it has one, else its rest transform.
aiMatrix4x4 LocalAt(const aiNode* node, const aiNodeAnim* channel, double tick) {
  // Nodes no clip animates keep their rest transform unchanged.
  if (!channel) return node->mTransformation;
  aiVector3D scale(1, 1, 1), position;
  aiQuaternion rotation;
  aiMatrix4x4 rest = node->mTransformation;
  // The rest pose is decomposed so that any key kind a channel lacks falls back to the rest
  // component; a channel with only rotation keys keeps the rest position and scale.
  rest.Decompose(scale, rotation, position);
  if (channel->mNumPositionKeys) position = SampleVector(channel->mPositionKeys, channel->mNumPositionKeys, tick);
  if (channel->mNumRotationKeys) rotation = SampleRotation(channel->mRotationKeys, channel->mNumRotationKeys, tick);
  if (channel->mNumScalingKeys) scale = SampleVector(channel->mScalingKeys, channel->mNumScalingKeys, tick);
  return aiMatrix4x4(scale, rotation, position);
}

ModelKey KeyFrom(const aiMatrix4x4& local, float time) {
  aiVector3D scale, position;
  aiQuaternion rotation;
  // Scale is decomposed but not stored; the key holds the mirrored translation and the normalised,
  // mirrored rotation.
  local.Decompose(scale, rotation, position);
  const aiVector3D t = MirrorZ(position);
  const aiQuaternion q = MirrorRotation(rotation.Normalize());
  ModelKey key;
  key.time = time;
  key.translation[0] = t.x, key.translation[1] = t.y, key.translation[2] = t.z;
  key.rotation[0] = q.x, key.rotation[1] = q.y, key.rotation[2] = q.z, key.rotation[3] = q.w;
  return key;
}

double TicksPerSecond(const aiAnimation& source) {
  // A file that gives no rate is read at 25 ticks a second, so a 50-tick clip lasts 2 s.
  return source.mTicksPerSecond > 0 ? source.mTicksPerSecond : 25.0;
}

ModelAnimation Resample(const aiAnimation& source, const SceneSkeleton& skeleton,
                        const std::vector<const aiNode*>& nodes) {
  std::map<std::string, const aiNodeAnim*> channels;
  // A later channel naming the same node replaces the earlier one.
  for (unsigned c = 0; c < source.mNumChannels; ++c) channels[source.mChannels[c]->mNodeName.C_Str()] = source.mChannels[c];
  const double ticksPerSecond = TicksPerSecond(source);
  ModelAnimation animation;
  animation.duration = static_cast<float>(source.mDuration / ticksPerSecond);
  // A 1.5 s clip gives 1 + 45 = 46 samples at 0, 1/30, ... 1.5 s; a 1.51 s clip gives 1 + 46 = 47,
  // the last one clamped to the end.
  const unsigned samples = 1 + static_cast<unsigned>(std::ceil(animation.duration * kSamplesPerSecond));
  animation.tracks.assign(skeleton.bones.size(), {});
  std::map<const aiNode*, aiMatrix4x4> globals;
  for (unsigned s = 0; s < samples; ++s) {
    // Clamping puts the final sample exactly on the clip's end rather than past it.
    const float time = std::min(animation.duration, static_cast<float>(s) / kSamplesPerSecond);
    const double tick = time * ticksPerSecond;
    for (const aiNode* node : nodes) {
      const auto channel = channels.find(node->mName.C_Str());
      const aiMatrix4x4 local = LocalAt(node, channel == channels.end() ? nullptr : channel->second, tick);
      // A child's global needs its parent's global from this same sample, so nodes must list every
      // parent before its children; the map is reused across samples, and every entry is rewritten
      // each time.
      globals[node] = node->mParent ? globals[node->mParent] * local : local;
    }
    for (std::size_t b = 0; b < skeleton.bones.size(); ++b) {
      // With the skeleton's scale out of both, the pose relative to the parent keeps the scale
      // only in its translation, as the bind pose does.
      aiMatrix4x4 local = skeleton.Rigid(globals[skeleton.nodes[b]]);
      const uint32_t parent = skeleton.bones[b].parent;
      // A root bone has no parent bone, so its pose stays relative to the model.
      if (parent != 0xFFFFFFFFu) {
        aiMatrix4x4 toParent = skeleton.Rigid(globals[skeleton.nodes[parent]]);
        // Taking out the parent bone's global leaves the pose relative to that bone, whatever
        // unboned nodes lie between them.
        local = toParent.Inverse() * local;
      }
      animation.tracks[b].push_back(KeyFrom(local, time));
    }
  }
  return animation;
}

}  // namespace

std::vector<std::string> ClipNames(const aiScene& scene) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
    std::string name = scene.mAnimations[a]->mName.C_Str();
    // Two clips named "Walk" are stored as "Walk" and "Walkanimation1"; an unnamed first clip
    // becomes "animation0".
    if (name.empty() || taken.count(name)) name += "animation" + std::to_string(a);
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

bool ResampleAnimations(const aiScene& scene, const SceneSkeleton& skeleton, std::vector<ModelAnimation>& animations,
                        std::string& error) {
  animations.clear();
  // A model without bones has no tracks to fill, so it succeeds with an empty list.
  if (skeleton.bones.empty()) return true;
  const std::vector<std::string> names = ClipNames(scene);
  // Every length is checked before anything is sampled.
  for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
    const double seconds = scene.mAnimations[a]->mDuration / TicksPerSecond(*scene.mAnimations[a]);
    // A NaN length fails both comparisons, so the negated test rejects it along with negative and
    // overlong lengths.
    if (!(seconds >= 0 && seconds <= kMaxAnimationSeconds)) {
      char text[160];
      std::snprintf(text, sizeof text, "the animation '%s' lasts %g s; at most %g s can be converted",
                    names[a].c_str(), seconds, kMaxAnimationSeconds);
      error = text;
      return false;
    }
  }
  // The node list is built once and shared by every clip.
  const std::vector<const aiNode*> nodes = NodesParentFirst(scene.mRootNode);
  for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
    animations.push_back(Resample(*scene.mAnimations[a], skeleton, nodes));
    animations.back().name = names[a];
  }
  return true;
}

}  // namespace Nimbic::Convert
