// The demo game's intro video, read from the game folder by the engine's decoder: three seconds
// of 800 x 600 pictures that fade in from black to a light title on a dark background and out
// again, with a sound track under them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "video/MediaDecoder.h"
#include "video/MediaInput.h"

namespace Nimbic::testing {
namespace {

const std::string kIntro = "../assets/videos/intro.mp4";

// The mean brightness (0 to 255) of the picture's pixels in a rectangle.
double Brightness(const VideoPicture& picture, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      sum += (p[0] + p[1] + p[2]) / 3.0;
    }
  }
  return sum / ((x1 - x0) * (y1 - y0));
}

TEST(DemoIntroTest, ThreeSecondsOfTheTitleFadingInAndOutWithSound) {
  struct stat info {};
  ASSERT_EQ(stat(kIntro.c_str(), &info), 0) << "the tests run in game/bin";
  EXPECT_LT(info.st_size, 300 * 1024);

  MediaError error;
  MediaDecoder decoder;
  ASSERT_TRUE(decoder.Open(MediaInput::OpenFile(kIntro, error), error)) << error.call << ": " << error.Reason();
  EXPECT_DOUBLE_EQ(decoder.GetFrameRate(), 25.0);

  VideoPicture picture;
  std::vector<double> titleLevels, cornerLevels, times;
  while (decoder.NextPicture(picture, error)) {
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    ASSERT_EQ(picture.rgba.size(), 800u * 600u * 4u);
    // The title's letters sit in the middle band; the corners are background.
    titleLevels.push_back(Brightness(picture, 250, 230, 550, 330));
    cornerLevels.push_back(Brightness(picture, 0, 500, 100, 600));
    times.push_back(picture.seconds);
  }
  EXPECT_FALSE(error.Failed()) << error.call << ": " << error.Reason();
  ASSERT_EQ(times.size(), 75u);
  EXPECT_NEAR(times.back(), 2.96, 0.01);

  // Black at the start, the title clearly lighter than the background at its height, and dark
  // again at the end.
  EXPECT_LT(titleLevels.front(), 5.0);
  const std::size_t middle = 45;  // 1.8 s
  EXPECT_GT(titleLevels[middle], cornerLevels[middle] + 30.0);
  EXPECT_LT(titleLevels.back(), titleLevels[middle] / 4);

  ASSERT_TRUE(decoder.HasSound()) << decoder.GetSoundError().Reason();
  decoder.DecodeSound(static_cast<std::size_t>(decoder.GetSoundRate()) * 4, error);
  EXPECT_TRUE(decoder.IsSoundEnded());
  const std::size_t frames = decoder.GetPendingSoundFrames();
  EXPECT_NEAR(static_cast<double>(frames) / decoder.GetSoundRate(), 3.0, 0.1);
  const std::vector<int16_t>& sound = decoder.GetPendingSound();
  const int loudest = std::abs(*std::max_element(sound.begin(), sound.end(), [](int16_t a, int16_t b) {
    return std::abs(static_cast<int>(a)) < std::abs(static_cast<int>(b));
  }));
  EXPECT_GT(loudest, 3000);
}

}  // namespace
}  // namespace Nimbic::testing
