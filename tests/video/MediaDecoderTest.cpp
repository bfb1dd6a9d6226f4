// The decoding library on videos FFmpeg's own encoders made: pictures in order with their
// colours and times, the sound track's level and pitch, rewinding, and files it must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unistd.h>

#include "TestVideos.h"
#include "video/MediaDecoder.h"
#include "video/MediaInput.h"
#include "video/MediaLog.h"

namespace Nimbic::testing {
namespace {

// Reads the four bytes at (x, y) of a row-major RGBA picture: the centre of a 160 x 90 picture,
// (80, 45), starts at byte (45 * 160 + 80) * 4 = 29120. The wide thresholds absorb encoder loss,
// and green only needs more than 100 so a darker green still counts. There is no bounds check, so
// x and y must lie inside the picture.
std::string ColourAt(const VideoPicture& picture, int x, int y) {
  const uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
  if (p[0] > 200 && p[1] < 40 && p[2] < 40) return "red";
  if (p[0] < 40 && p[1] < 40 && p[2] > 200) return "blue";
  if (p[0] < 40 && p[1] > 100 && p[2] < 40) return "green";
  return "other";
}

class MediaDecoderTest : public ::testing::Test {
 protected:
  // The process id keeps parallel runs of the suite from writing over each other's files. Within
  // one run the same name gives the same path, so a later write replaces the file.
  std::string Path(const std::string& name) const {
    return ::testing::TempDir() + "media_" + std::to_string(getpid()) + "_" + name;
  }
  // A failed encode is only an EXPECT, so the path is still returned and the test goes on to fail
  // at opening it, with ffmpeg's output already in the report.
  std::string Make(const std::string& name, const ClipContents& clip = {}) {
    const std::string path = Path(name);
    std::string failure;
    EXPECT_TRUE(MakeClip(path, clip, failure)) << failure;
    return path;
  }
  // OpenFile and Open share one MediaError, so when the file itself cannot be opened, the failed
  // call it names is what the caller sees after Open returns false.
  bool Open(MediaDecoder& decoder, const std::string& path, MediaError& error) {
    return decoder.Open(MediaInput::OpenFile(path, error), error);
  }
  // Every picture's colour at the centre, with its time.
  std::vector<std::pair<std::string, double>> AllPictures(MediaDecoder& decoder) {
    std::vector<std::pair<std::string, double>> seen;
    VideoPicture picture;
    MediaError error;
    while (decoder.NextPicture(picture, error)) {
      seen.emplace_back(ColourAt(picture, picture.width / 2, picture.height / 2), picture.seconds);
    }
    // NextPicture returning false ends the loop both at the end of the pictures and on failure;
    // only the error tells the two apart.
    EXPECT_FALSE(error.Failed()) << error.call << ": " << error.Reason();
    return seen;
  }
};

TEST_F(MediaDecoderTest, PicturesComeInOrderWithTheirColoursSizeAndTimes) {
  for (const std::string extension : {"mp4", "mkv", "avi"}) {
    SCOPED_TRACE(extension);
    ClipContents clip;
    clip.colours = {"red", "blue", "green"};
    clip.soundCodec = extension == "avi" ? "pcm_s16le" : "aac";
    clip.videoCodec = extension == "avi" ? "mpeg4" : "libx264";
    MediaDecoder decoder;
    MediaError error;
    ASSERT_TRUE(Open(decoder, Make("order." + extension, clip), error)) << error.call << ": " << error.Reason();
    EXPECT_DOUBLE_EQ(decoder.GetFrameRate(), 10.0);
    VideoPicture first;
    ASSERT_TRUE(decoder.NextPicture(first, error));
    EXPECT_EQ(first.width, 160);
    EXPECT_EQ(first.height, 90);
    EXPECT_EQ(first.rgba.size(), 160u * 90u * 4u);
    EXPECT_EQ(ColourAt(first, 0, 0), "red");
    EXPECT_EQ(ColourAt(first, 159, 89), "red");
    EXPECT_DOUBLE_EQ(first.seconds, 0.0);
    EXPECT_NEAR(first.duration, 0.1, 1e-9);

    const auto rest = AllPictures(decoder);
    // Three colours of 0.5 s at 10 frames a second make 15 pictures; the first was taken above,
    // which leaves 14.
    ASSERT_EQ(rest.size(), 14u);
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const std::size_t frame = i + 1;
      // There are five pictures per colour, so frame / 5 picks the colour: frames 0 to 4 are red,
      // 5 to 9 blue and 10 to 14 green, so frame 7 is blue at 0.7 s.
      EXPECT_EQ(rest[i].first, clip.colours[frame / 5]) << "frame " << frame;
      EXPECT_NEAR(rest[i].second, 0.1 * static_cast<double>(frame), 0.002) << "frame " << frame;
    }
    EXPECT_TRUE(decoder.ArePicturesEnded());
  }
}

TEST_F(MediaDecoderTest, TheSoundTrackIsTheToneAtItsLevelAndPitchInStereoOrMono) {
  for (const int channels : {2, 1}) {
    SCOPED_TRACE(channels);
    ClipContents clip;
    clip.toneChannels = channels;
    clip.toneAmplitude = 0.5;
    MediaDecoder decoder;
    MediaError error;
    ASSERT_TRUE(Open(decoder, Make("tone" + std::to_string(channels) + ".mkv", clip), error)) << error.Reason();
    ASSERT_TRUE(decoder.HasSound());
    EXPECT_EQ(decoder.GetSoundChannels(), channels);
    EXPECT_EQ(decoder.GetSoundRate(), 44100);
    // 1 << 30 frames is far more than the one-second tone, so the whole track is decoded in one
    // call.
    decoder.DecodeSound(1u << 30, error);
    EXPECT_TRUE(decoder.IsSoundEnded());
    const std::vector<int16_t>& samples = decoder.GetPendingSound();
    const std::size_t frames = decoder.GetPendingSoundFrames();
    // The default clip is two colours of 0.5 s each, so the track should hold about 44100 frames,
    // within 5 %.
    EXPECT_NEAR(static_cast<double>(frames), 44100.0, 44100.0 * 0.05);

    // The middle half second, first channel: level and zero crossings of a 440 Hz sine.
    double sum = 0.0;
    int crossings = 0;
    // Starting a quarter of the way in and taking 22050 frames (0.5 s) stays inside the track, so
    // the look-ahead at i + 1 reads a real sample. Samples are interleaved, so i * channels picks
    // channel 0.
    const std::size_t from = frames / 4, count = 22050;
    for (std::size_t i = from; i < from + count; ++i) {
      const double value = samples[i * channels] / 32768.0;
      sum += value * value;
      const double next = samples[(i + 1) * channels];
      if ((samples[i * channels] < 0) != (next < 0)) ++crossings;
    }
    // A sine with a peak of 0.5 has an RMS of 0.5 / sqrt(2), about 0.354.
    EXPECT_NEAR(std::sqrt(sum / count), 0.5 / std::sqrt(2.0), 0.03);
    // A sine crosses zero twice per cycle, so 440 Hz over 0.5 s gives 440 crossings.
    EXPECT_NEAR(crossings, 440, 6);
  }
}

TEST_F(MediaDecoderTest, SoundDecodedAheadKeepsThePicturesInTheirOrder) {
  MediaDecoder decoder;
  MediaError error;
  ASSERT_TRUE(Open(decoder, Make("ahead.mp4"), error));
  // Half a second of sound is decoded before any picture is asked for, and the check allows more
  // than was asked for.
  decoder.DecodeSound(44100 / 2, error);
  EXPECT_GE(decoder.GetPendingSoundFrames(), 44100u / 2);
  VideoPicture picture;
  ASSERT_TRUE(decoder.NextPicture(picture, error));
  EXPECT_EQ(ColourAt(picture, 80, 45), "red");
  // The default clip is 1 s at 10 frames a second, so after the first picture 9 remain, and none
  // may be lost to the sound read ahead.
  EXPECT_EQ(AllPictures(decoder).size(), 9u);
}

TEST_F(MediaDecoderTest, SoundThatOutlastsThePicturesIsKeptWhole) {
  ClipContents clip;
  clip.colours = {"red"};
  clip.secondsPerColour = 0.2;
  // Twelve seconds of tone sit under 0.2 s of pictures, which is two frames at 10 a second.
  clip.toneSeconds = 12.0;
  MediaDecoder decoder;
  MediaError error;
  ASSERT_TRUE(Open(decoder, Make("long_sound.mkv", clip), error));
  // Finding the end of the pictures reads the whole file; the sound read on the way waits.
  EXPECT_EQ(AllPictures(decoder).size(), 2u);
  decoder.DecodeSound(1u << 30, error);
  EXPECT_TRUE(decoder.IsSoundEnded());
  // The whole 12 s of tone is 529200 frames, checked within 0.1 s.
  EXPECT_NEAR(static_cast<double>(decoder.GetPendingSoundFrames()), 12.0 * 44100, 44100 * 0.1);
}

TEST_F(MediaDecoderTest, RewindStartsThePicturesAndTheSoundOver) {
  MediaDecoder decoder;
  MediaError error;
  ASSERT_TRUE(Open(decoder, Make("rewind.mp4"), error));
  const auto firstRun = AllPictures(decoder);
  decoder.DecodeSound(1u << 30, error);
  const std::size_t soundFrames = decoder.GetPendingSoundFrames();
  // GetPendingSound hands back the buffer itself; emptying it makes the count after the rewind
  // measure only the second run.
  decoder.GetPendingSound().clear();
  ASSERT_TRUE(decoder.Rewind(error)) << error.Reason();
  EXPECT_FALSE(decoder.ArePicturesEnded());
  EXPECT_EQ(AllPictures(decoder), firstRun);
  decoder.DecodeSound(1u << 30, error);
  EXPECT_EQ(decoder.GetPendingSoundFrames(), soundFrames);
}

TEST_F(MediaDecoderTest, AVideoWithoutSoundHasNoSoundTrack) {
  ClipContents clip;
  clip.tone = false;
  MediaDecoder decoder;
  MediaError error;
  ASSERT_TRUE(Open(decoder, Make("silent.mp4", clip), error));
  EXPECT_FALSE(decoder.HasSound());
  // With no sound track the sound counts as ended from the start, and all 10 pictures of the
  // default clip still come.
  EXPECT_TRUE(decoder.IsSoundEnded());
  EXPECT_EQ(AllPictures(decoder).size(), 10u);
}

TEST_F(MediaDecoderTest, FilesThatAreNotVideosAreRefusedWithTheFailedCall) {
  const std::string sound = Path("only_sound.wav");
  // A sine-only WAV has no picture stream, so its refusal names av_find_best_stream.
  ASSERT_EQ(std::system(("ffmpeg -nostdin -y -loglevel error -f lavfi -i sine=duration=0.2 '" + sound + "'").c_str()), 0);
  const std::string garbage = Path("garbage.mp4");
  std::vector<unsigned char> noise(4096);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>(i * 7919u >> 3);
  WriteBytes(garbage, noise);
  const std::string empty = Path("empty.mp4");
  WriteBytes(empty, {});
  // A playlist naming another file: the engine plays the bytes it was given and opens nothing else.
  const std::string clip = Make("named.mp4");
  const std::string playlist = Path("playlist.m3u8");
  const std::string text = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n" + clip + "\n#EXT-X-ENDLIST\n";
  WriteBytes(playlist, std::vector<unsigned char>(text.begin(), text.end()));

  const struct {
    std::string path;
    // The call is searched for as a substring of error.call. The playlist's empty call matches any
    // name, so that case only checks the failure and a non-empty reason.
    const char* call;
  } cases[] = {
      {Path("missing.mp4"), "fopen"},
      {garbage, "avformat_open_input"},
      {empty, "avformat_open_input"},
      {sound, "av_find_best_stream"},
      {playlist, ""},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.path);
    MediaDecoder decoder;
    MediaError error;
    EXPECT_FALSE(Open(decoder, entry.path, error));
    EXPECT_TRUE(error.Failed());
    EXPECT_NE(std::string(error.call).find(entry.call), std::string::npos) << error.call;
    EXPECT_FALSE(error.Reason().empty());
  }
}

TEST_F(MediaDecoderTest, ATruncatedFileIsRefusedOrPlaysWhatItHolds) {
  const std::vector<unsigned char> whole = ReadBytes(Make("whole.mkv"));
  ASSERT_GT(whole.size(), 1000u);
  for (const double kept : {0.02, 0.5, 0.9}) {
    SCOPED_TRACE(kept);
    const std::string path = Path("cut.mkv");
    // The cut keeps a fraction of the bytes, rounded down: 2 % of a 10000-byte file keeps 200
    // bytes. Each round overwrites the same path.
    WriteBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() * kept)));
    MediaDecoder decoder;
    MediaError error;
    // Opening may fail outright; otherwise whatever decodes must be less than the whole clip's 10
    // pictures and 1 s of sound.
    if (!Open(decoder, path, error)) {
      EXPECT_TRUE(error.Failed());
      continue;
    }
    VideoPicture picture;
    int pictures = 0;
    while (decoder.NextPicture(picture, error)) ++pictures;
    EXPECT_LT(pictures, 10);
    decoder.DecodeSound(1u << 30, error);
    EXPECT_TRUE(decoder.IsSoundEnded());
    EXPECT_LT(decoder.GetPendingSoundFrames(), 44100u);
  }
}

// A plain function-pointer sink carries no user data, so the lines land in a global that each
// round clears.
std::vector<std::string> gRoutedLines;
void KeepRoutedLine(const char* line) { gRoutedLines.emplace_back(line); }

TEST_F(MediaDecoderTest, FFmpegsMessagesGoToTheSinkOrNowhereNeverToStderr) {
  // The index of an MP4 file written in one pass sits at its end, so FFmpeg complains about
  // the first half of one.
  const std::vector<unsigned char> whole = ReadBytes(Make("whole.mp4"));
  const std::string cut = Path("half.mp4");
  WriteBytes(cut, std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
  // This is matched as a whole line, newline included, against each line the sink received.
  const std::string expected = "mov,mp4,m4a,3gp,3g2,mj2: moov atom not found\n";
  // The null sink comes last, so the log stays discarded after this test.
  for (const MediaLogSink sink : {&KeepRoutedLine, static_cast<MediaLogSink>(nullptr)}) {
    SCOPED_TRACE(sink ? "routed" : "quiet");
    gRoutedLines.clear();
    RouteMediaLog(sink);
    ::testing::internal::CaptureStderr();
    MediaDecoder decoder;
    MediaError error;
    EXPECT_FALSE(Open(decoder, cut, error));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    if (sink) {
      EXPECT_NE(std::find(gRoutedLines.begin(), gRoutedLines.end(), expected), gRoutedLines.end());
    } else {
      EXPECT_TRUE(gRoutedLines.empty());
    }
  }
}

}  // namespace
}  // namespace Nimbic::testing
