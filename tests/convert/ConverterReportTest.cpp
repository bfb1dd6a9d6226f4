// What the converter tells about a model: after a conversion one line of what was made, and
// with --list the names a game refers to (clips, bones, materials) without converting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ConverterRun.h"

namespace Nimbic::testing {
namespace {

// The converter prints one stdout line per success: counts of meshes, vertices, triangles and
// bones, each clip with its name and length in seconds, and the number of textures written;
// --quiet prints nothing.
TEST(ConverterReportTest, ASuccessfulConversionSaysWhatItMadeInOneLine) {
  const struct {
    const char* source;
    const char* summary;
  } cases[] = {
      {"OBJ/box.obj", "1 mesh, 8 vertices, 12 triangles, 0 bones, 0 clips, 0 textures written"},
      {"FBX/animation_with_skeleton.fbx",
       "1 mesh, 2464 vertices, 2112 triangles, 14 bones, 1 clip (Armature|ArmatureAction 0.833 s), 0 textures written"},
      {"glTF2/simple_skin/simple_skin.gltf",
       "1 mesh, 10 vertices, 8 triangles, 2 bones, 1 clip (animation0 5.5 s), 0 textures written"},
      {"glTF2/BoxTextured-glTF/BoxTextured.gltf",
       "1 mesh, 24 vertices, 12 triangles, 0 bones, 0 clips, 1 texture written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // Every case reuses the name "summary", and FreshFolder empties it first, so each case starts
    // with no textures.
    const std::string folder = FreshFolder("summary");
    const std::string out = folder + "/out.model";
    const ConverterRun run = RunConverter({"--textures", folder + "/textures", kTestModels + c.source, out});
    EXPECT_EQ(run.status, 0) << run.errorText;
    // Whole-string equality fixes the exact wording, singular or plural counts and the one
    // trailing line feed.
    EXPECT_EQ(run.outputText, "nimbic-convert: wrote " + out + ": " + c.summary + "\n");
  }
  const ConverterRun quiet = RunConverter({"--quiet", kTestModels + "OBJ/box.obj", FreshFolder("quiet") + "/box.model"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.outputText, "");
}

// --list prints three lines, clips, bones and materials, each name in single quotes; an unnamed
// material shows as '' and glTF bones appear as nodes[i].
TEST(ConverterReportTest, ListNamesClipsBonesAndMaterialsWithoutConverting) {
  const std::string folder = FreshFolder("list");
  const struct {
    const char* source;
    const char* listing;
  } cases[] = {
      {"OBJ/box.obj", "clips: (none)\nbones: (none)\nmaterials: 'DefaultMaterial', 'Default'\n"},
      {"glTF2/simple_skin/simple_skin.gltf", "clips: 'animation0' (5.5 s)\nbones: 'nodes[1]', 'nodes[2]'\nmaterials: ''\n"},
      {"FBX/animation_with_skeleton.fbx",
       "clips: 'Armature|ArmatureAction' (0.833 s)\nbones: 'Bone', 'Bone.001', 'Bone.002', 'Bone.003', 'Bone.004', "
       "'Bone.005', 'Bone.006', 'Bone.007', 'Bone.008', 'Bone.009', 'Bone.010', 'Bone.011', 'Bone.012', "
       "'Bone.013'\nmaterials: 'Material'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // Only a source is given, no output path.
    const ConverterRun run = RunConverter({"--list", kTestModels + c.source});
    EXPECT_EQ(run.status, 0) << run.errorText;
    EXPECT_EQ(run.outputText, c.listing);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // An unreadable source fails the same way under --list: status 1 and a single error line.
  const ConverterRun missing = RunConverter({"--list", kTestModels + "OBJ/no_such_model.obj"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(std::count(missing.errorText.begin(), missing.errorText.end(), '\n'), 1) << missing.errorText;
}

}  // namespace
}  // namespace Nimbic::testing
