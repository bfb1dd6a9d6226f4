// The nimbic-convert command: its help, what it refuses (one line naming the file and the
// problem, exit status 1, no output file left behind) and the textures it copies or extracts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ConverterRun.h"
#include "graphics/models/ModelLoader.h"

namespace Nimbic::testing {
namespace {

namespace fs = std::filesystem;

// Runs the binary through the shell directly rather than through RunConverter, so --help writes
// into the fresh folder, where the usage line is looked for; the last check expects a lone path to
// be refused with status 1.
TEST(ConverterCommandTest, HelpDescribesTheCommand) {
  const std::string out = FreshFolder("help") + "/help.txt";
  EXPECT_EQ(std::system((std::string(NIMBIC_BINARY_DIR) + "/nimbic-convert --help > " + out).c_str()), 0);
  const std::vector<unsigned char> text = ReadBytes(out);
  EXPECT_NE(std::string(text.begin(), text.end()).find("usage: nimbic-convert [--textures DIR]"), std::string::npos);
  EXPECT_EQ(RunConverter({"only-one-path"}).status, 1);
}

// One refused input: name labels the trace and its output folder, source is the model given to the
// converter, and problem is text the error line must contain.
struct BadInput {
  const char* name;
  std::string source;
  const char* problem;
};

// Each source fails at a different point, from a file that cannot be opened to one that loads but
// has a bone with no scene node.
const BadInput kBadInputs[] = {
    {"missing_file", kTestModels + "OBJ/no_such_model.obj", "Unable to open file"},
    {"empty_obj", kTestModels + "invalid/empty.obj", "OBJ-file is too small"},
    {"points_only", kTestModels + "OBJ/point_cloud.obj", "contains no faces"},
    {"bone_without_node", kTestModels + "X/anim_test.x", "bone 'joint3' has no node in the scene"},
};

TEST(ConverterCommandTest, BadInputIsOneLineAndNoOutput) {
  for (const BadInput& bad : kBadInputs) {
    SCOPED_TRACE(bad.name);
    const std::string folder = FreshFolder(bad.name);
    const std::string out = folder + "/out.model";
    const ConverterRun run = RunConverter({bad.source, out});
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 returning 0 is a starts-with test: the line must open with the program
    // name, then the source path as given.
    EXPECT_EQ(run.errorText.rfind("nimbic-convert: " + bad.source + ": ", 0), 0u) << run.errorText;
    EXPECT_NE(run.errorText.find(bad.problem), std::string::npos) << run.errorText;
    // Exactly one line feed means the whole report is a single line.
    EXPECT_EQ(std::count(run.errorText.begin(), run.errorText.end(), '\n'), 1) << run.errorText;
    // The folder was just emptied by FreshFolder, so any file here, finished or partial, came from
    // this run.
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing written, not even a partial file";
  }
}

// Stage reports go to stderr; each stage is searched from where the previous one was found, so the
// six must appear in this order.
TEST(ConverterCommandTest, LargeInputsReportEachStage) {
  const ConverterRun run = RunConverter(
      {kTestModels + "glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb", FreshFolder("stages") + "/engine.model"});
  EXPECT_EQ(run.status, 0) << run.errorText;
  std::size_t at = 0;
  for (const char* stage : {"reading", "skeleton", "materials", "meshes", "animations", "writing"}) {
    const std::size_t found = run.errorText.find(std::string(": ") + stage, at);
    EXPECT_NE(found, std::string::npos) << stage << " in order, in:\n" << run.errorText;
    // A missing stage leaves the position unchanged, so the stages after it are still checked
    // against the last one found.
    if (found != std::string::npos) at = found;
  }
}

// The first run writes a valid box.model; the second fails on the same path, and equal bytes show
// it did not truncate or replace the earlier file.
TEST(ConverterCommandTest, AFailedConversionKeepsTheEarlierOutput) {
  const std::string out = FreshFolder("keep") + "/box.model";
  ASSERT_EQ(RunConverter({"--quiet", kTestModels + "OBJ/box.obj", out}).status, 0);
  const std::vector<unsigned char> before = ReadBytes(out);
  EXPECT_EQ(RunConverter({kTestModels + "invalid/empty.obj", out}).status, 1);
  EXPECT_EQ(ReadBytes(out), before);
}

// Both runs share one textures folder: the referenced glTF has its PNG copied by name, the
// embedded one has its image written out, and the name it was given is read back from the
// converted model.
TEST(ConverterCommandTest, ReferencedTexturesAreCopiedAndEmbeddedOnesExtracted) {
  const std::string folder = FreshFolder("textures");
  const std::string textures = folder + "/textures";
  ASSERT_EQ(RunConverter({"--quiet", "--textures", textures, kTestModels + "glTF2/BoxTextured-glTF/BoxTextured.gltf",
                          folder + "/referenced.model"})
                .status,
            0);
  ASSERT_EQ(RunConverter({"--quiet", "--textures", textures,
                          kTestModels + "glTF2/BoxTextured-glTF-Embedded/BoxTextured.gltf", folder + "/embedded.model"})
                .status,
            0);
  const std::vector<unsigned char> original = ReadBytes(kTestModels + "glTF2/BoxTextured-glTF/CesiumLogoFlat.png");
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(ReadBytes(textures + "/CesiumLogoFlat.png"), original);

  const std::vector<unsigned char> bytes = ReadBytes(folder + "/embedded.model");
  const auto mesh = LoadModel("embedded", bytes.data(), bytes.size(), nullptr);
  ASSERT_FALSE(mesh->mMaterials.empty());
  std::string extracted;
  for (const Material& material : mesh->mMaterials) {
    for (const MaterialTexture& entry : material.textures) {
      // If several entries are DIFFUSE_TEXTURE, the last one found is kept.
      if (entry.constantName == "DIFFUSE_TEXTURE") extracted = entry.textureName;
    }
  }
  ASSERT_FALSE(extracted.empty());
  EXPECT_EQ(extracted.find('/'), std::string::npos) << "materials name textures by file name";
  // The extracted file must match the PNG that the referenced glTF points to, byte for byte.
  EXPECT_EQ(ReadBytes(textures + "/" + extracted), original) << "the embedded image is the same PNG";
}

}  // namespace
}  // namespace Nimbic::testing
