// Pictures loaded in the background are decoded on the loader threads, several at once, and
// reach the main thread ready to copy: the frame pays nothing for decoding. A picture beyond the
// size limit is refused there with one line, before any pixel memory exists.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "TempTree.h"
#include "assets/AssetManager.h"
#include "gfx/ImageFileCheck.h"
#include "gfx/TextureFileReader.h"

namespace Nimbic {
namespace {

// A texture handler shaped like the graphics manager's: decode in the thread, use on the main thread.
struct TextureHandler {
  std::mutex mutex;
  std::map<std::string, std::thread::id> decodedOn;  // by file path
  std::map<std::string, std::shared_ptr<gfx::TextureFileRead>> arrived;  // by asset name

  static void OnLoadedInThread(const char*, LoadedFile* file, void* user) {
    auto* self = static_cast<TextureHandler*>(user);
    file->prepared = gfx::ReadTextureFileAhead(file->data.data(), file->data.size());
    std::lock_guard<std::mutex> lock(self->mutex);
    self->decodedOn[file->path] = std::this_thread::get_id();
  }
  static void OnLoaded(const char*, const char* name, LoadedFile* file, void* user) {
    auto* self = static_cast<TextureHandler*>(user);
    self->arrived[name] = std::static_pointer_cast<gfx::TextureFileRead>(file->prepared);
  }
};

void PumpUntilDone(AssetManager& manager) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!manager.IsDoneLoading() && std::chrono::steady_clock::now() < deadline) {
    manager.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(manager.IsDoneLoading());
}

TEST(TextureReadAheadTest, BackgroundLoadsDecodeOnLoaderThreads) {
  AssetManager manager;
  TextureHandler handler;
  manager.RegisterHandler("Texture2D", "../assets/textures/", TextureHandler::OnLoaded,
                          TextureHandler::OnLoadedInThread, IgnoreAssetLoaded, IgnoreAssetLoadStart, &handler);
  // Five loads: four threads at once (JPEG and PNG decoders side by side), one waiting.
  const std::map<std::string, std::string> files = {
      {"jpg0", "diffuse.jpg"}, {"jpg1", "diffuse.jpg"}, {"png0", "particle.png"},
      {"png1", "particle.png"}, {"jpg2", "diffuse.jpg"}};
  for (const auto& [name, file] : files) EXPECT_FALSE(manager.Load("Texture2D", file.c_str(), name.c_str(), false));
  PumpUntilDone(manager);

  ASSERT_EQ(handler.arrived.size(), files.size());
  for (const auto& [name, read] : handler.arrived) {
    SCOPED_TRACE(name);
    ASSERT_NE(read, nullptr) << "decoded before it reached the main thread";
    EXPECT_TRUE(read->ok) << read->error;
    EXPECT_EQ(read->image.bytes.size(), static_cast<std::size_t>(read->image.width) * read->image.height * 4);
  }
  ASSERT_EQ(handler.decodedOn.size(), 2u);
  for (const auto& [path, thread] : handler.decodedOn) EXPECT_NE(thread, std::this_thread::get_id()) << path;
}

TEST(TextureReadAheadTest, APictureBeyondTheLimitIsRefusedInTheThread) {
  // A PNG whose header says 9000 x 9000: 64 bytes on disk, 324 MB decoded.
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string("\0\0\0\x0dIHDR\0\0\x23\x28\0\0\x23\x28\x08\x06\0\0\0", 21) + "crc!";
  png += std::string("\0\0\0\x01IDAT", 8) + "x" + "crc!";
  png += std::string("\0\0\0\0IEND", 8) + "crc!";
  const Testing::TempTree tree;
  tree.WriteFile("textures/big.png", png);
  AssetManager manager;
  TextureHandler handler;
  manager.RegisterHandler("Texture2D", (tree.Path() + "/textures/").c_str(), TextureHandler::OnLoaded,
                          TextureHandler::OnLoadedInThread, IgnoreAssetLoaded, IgnoreAssetLoadStart, &handler);
  std::string error;
  ASSERT_EQ(gfx::CheckImageFile(reinterpret_cast<const uint8_t*>(png.data()), png.size(), error).width, 9000u)
      << error;
  EXPECT_FALSE(manager.Load("Texture2D", "big.png", nullptr, false));
  PumpUntilDone(manager);
  ASSERT_EQ(handler.arrived.count("big.png"), 1u);
  const gfx::TextureFileRead& read = *handler.arrived["big.png"];
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "the image is 9000 x 9000 pixels, larger than the limit of 8192 (MAX_TEXTURE_SIZE)");
  EXPECT_EQ(read.image.bytes.capacity(), 0u);
}

}  // namespace
}  // namespace Nimbic
