// What the converter refuses to take from a source file: clips too long to resample (the key
// count grows with the length, so one stray key at 1e5 s asked for gigabytes) and referenced
// "textures" that are no pictures or lie outside the folders it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ConverterRun.h"

namespace Nimbic::testing {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string Base64(const unsigned char* bytes, std::size_t size) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i + 2 < size; i += 3) {
    const unsigned group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int shift : {18, 12, 6, 0}) text += kDigits[(group >> shift) & 63];
  }
  return text;
}

// assimp-testmodels' small skinned glTF, its one clip's twelve key times (0 to 5.5 s, the
// first 48 bytes of its fourth buffer) ending at lastKey seconds instead.
std::string SimpleSkinEndingAt(float lastKey, const std::string& name) {
  const std::vector<unsigned char> bytes = ReadBytes(kTestModels + "glTF2/simple_skin/simple_skin.gltf");
  std::string text(bytes.begin(), bytes.end());
  float times[12];
  for (int k = 0; k < 12; ++k) times[k] = 0.5f * static_cast<float>(k);
  const std::string original = Base64(reinterpret_cast<const unsigned char*>(times), sizeof times);
  times[11] = lastKey;
  const std::size_t at = text.find(original);
  EXPECT_NE(at, std::string::npos) << "the clip's key times";
  if (at != std::string::npos) {
    text.replace(at, original.size(), Base64(reinterpret_cast<const unsigned char*>(times), sizeof times));
  }
  const std::string path = FreshFolder(name + "_source") + "/" + name + ".gltf";
  WriteText(path, text);
  return path;
}

TEST(ConverterSourceFilesTest, ClipsLongerThanTenMinutesAreRefusedWithOneLine) {
  const struct {
    const char* name;
    float lastKey;
    const char* problem;
  } cases[] = {
      {"last_key_1e5", 1e5f, "the animation 'animation0' lasts 100000 s; at most 600 s can be converted"},
      {"last_key_1e9", 1e9f, "the animation 'animation0' lasts 1e+09 s; at most 600 s can be converted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = SimpleSkinEndingAt(c.lastKey, c.name);
    const std::string folder = FreshFolder(c.name);
    const ConverterRun run = RunConverter({source, folder + "/out.model"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errorText, "nimbic-convert: " + source + ": " + c.problem + "\n");
    EXPECT_TRUE(fs::is_empty(folder));
  }
  // Just inside the limit still converts, every key resampled.
  const std::string source = SimpleSkinEndingAt(600.0f, "last_key_600");
  const ConverterRun run = RunConverter({source, FreshFolder("last_key_600") + "/out.model"});
  EXPECT_EQ(run.status, 0) << run.errorText;
  EXPECT_NE(run.outputText.find("1 clip (animation0 600 s)"), std::string::npos) << run.outputText;
}

// A folder holding an OBJ whose three materials name a real picture beside it, a system file
// by absolute path and a text file dressed as a picture; and a picture outside the folder.
struct TexturedObj {
  std::string folder, model, textures, outside;

  explicit TexturedObj(const std::string& name) {
    const std::string root = FreshFolder(name);
    folder = root + "/model";
    outside = root + "/shared";
    textures = root + "/textures";
    fs::create_directories(folder);
    fs::create_directories(outside);
    const std::string picture = kTestModels + "glTF2/BoxTextured-glTF/CesiumLogoFlat.png";
    fs::copy_file(picture, folder + "/good.png");
    fs::copy_file(picture, outside + "/wood.png");
    WriteText(folder + "/fake.png", "not a picture at all\n");
    model = folder + "/crate.obj";
    WriteText(folder + "/crate.mtl",
              "newmtl good\nmap_Kd good.png\n"
              "newmtl system\nmap_Kd /etc/hostname\n"
              "newmtl fake\nmap_Kd fake.png\n"
              "newmtl shared\nmap_Kd ../shared/wood.png\n");
    WriteText(model,
              "mtllib crate.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\n"
              "usemtl good\nf 1/1 2/1 3/1\nusemtl system\nf 2/1 4/1 3/1\n"
              "usemtl fake\nf 1/1 3/1 2/1\nusemtl shared\nf 2/1 3/1 4/1\n");
  }

  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(textures)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(ConverterSourceFilesTest, OnlyPicturesInsideTheGivenFoldersAreCopied) {
  const TexturedObj obj("copy_rules");
  const ConverterRun run = RunConverter({"--textures", obj.textures, obj.model, obj.folder + "/crate.model"});
  ASSERT_EQ(run.status, 0) << run.errorText;
  EXPECT_EQ(obj.Written(), std::vector<std::string>{"good.png"});
  EXPECT_NE(run.errorText.find("warning: skipped the texture '/etc/hostname': it lies outside the model's folder"),
            std::string::npos)
      << run.errorText;
  EXPECT_NE(run.errorText.find("warning: skipped the texture 'fake.png': " + fs::canonical(obj.folder).string() +
                               "/fake.png is not a picture"),
            std::string::npos)
      << run.errorText;
  EXPECT_NE(run.errorText.find("warning: skipped the texture '../shared/wood.png': it lies outside"), std::string::npos)
      << run.errorText;
  EXPECT_NE(run.outputText.find(", 1 texture written"), std::string::npos) << run.outputText;

  // Named, the shared folder is a source too; the system file and the fake stay behind.
  const ConverterRun shared = RunConverter(
      {"--textures", obj.textures, "--textures-from", obj.outside, obj.model, obj.folder + "/crate.model"});
  ASSERT_EQ(shared.status, 0) << shared.errorText;
  EXPECT_EQ(obj.Written(), (std::vector<std::string>{"good.png", "wood.png"}));
  EXPECT_EQ(shared.errorText.find("'../shared/wood.png'"), std::string::npos) << shared.errorText;
  EXPECT_NE(shared.errorText.find("skipped the texture '/etc/hostname'"), std::string::npos) << shared.errorText;
  EXPECT_NE(shared.outputText.find(", 2 textures written"), std::string::npos) << shared.outputText;
}

TEST(ConverterSourceFilesTest, ALinkOutOfTheModelsFolderIsNotFollowed) {
  const TexturedObj obj("link_rules");
  fs::remove(obj.folder + "/good.png");
  fs::create_symlink(obj.outside + "/wood.png", obj.folder + "/good.png");
  const ConverterRun run = RunConverter({"--textures", obj.textures, obj.model, obj.folder + "/crate.model"});
  ASSERT_EQ(run.status, 0) << run.errorText;
  EXPECT_TRUE(obj.Written().empty());
  EXPECT_NE(run.errorText.find("skipped the texture 'good.png': it lies outside"), std::string::npos) << run.errorText;
}

}  // namespace
}  // namespace Nimbic::testing
