/*
 * Lists what a game refers to by name, without converting anything. Clips are named by ClipNames
 * and given their lengths in seconds. Bone names are gathered across all meshes, each kept once in
 * the order it is first seen. Material names follow, and each list becomes one line.
 */
#include "SceneListing.h"

#include <cstdio>
#include <set>
#include <vector>

#include "AnimationResampler.h"

namespace Nimbic::Convert {
namespace {

std::string Line(const char* title, const std::vector<std::string>& names) {
  std::string line = std::string(title) + ":";
  // For instance, names "a" and "b" under title "bones" give "bones: a, b".
  for (std::size_t i = 0; i < names.size(); ++i) line += (i == 0 ? " " : ", ") + names[i];
  return line + (names.empty() ? " (none)\n" : "\n");
}

std::string Quoted(const aiString& name) { return std::string("'") + name.C_Str() + "'"; }

}  // namespace

std::string ListScene(const aiScene& scene) {
  std::vector<std::string> clips, bones, materials;
  const std::vector<std::string> clipNames = ClipNames(scene);
  for (unsigned a = 0; a < scene.mNumAnimations; ++a) {
    const aiAnimation& animation = *scene.mAnimations[a];
    // 25 ticks a second is assumed when the file gives no rate, so a 50-tick clip lists as " (2
    // s)".
    const double ticksPerSecond = animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 25.0;
    char length[32];
    std::snprintf(length, sizeof length, " (%.3g s)", animation.mDuration / ticksPerSecond);
    clips.push_back("'" + clipNames[a] + "'" + length);
  }
  // Duplicates are detected on the quoted name, the same text that is listed.
  std::set<std::string> seen;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    for (unsigned b = 0; b < scene.mMeshes[m]->mNumBones; ++b) {
      const std::string name = Quoted(scene.mMeshes[m]->mBones[b]->mName);
      if (seen.insert(name).second) bones.push_back(name);
    }
  }
  for (unsigned m = 0; m < scene.mNumMaterials; ++m) materials.push_back(Quoted(scene.mMaterials[m]->GetName()));
  return Line("clips", clips) + Line("bones", bones) + Line("materials", materials);
}

}  // namespace Nimbic::Convert
