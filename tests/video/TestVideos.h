#pragma once
// Short videos made for the tests by FFmpeg's own encoders through the ffmpeg tool: each colour
// fills the whole picture for a stretch of frames, and the sound track is a sine tone.
#include <string>
#include <vector>

namespace Nimbic::testing {

struct ClipContents {
  int width = 160;
  int height = 90;
  int frameRate = 10;
  std::vector<std::string> colours = {"red", "blue"};  // ffmpeg colour names, one stretch each
  double secondsPerColour = 0.5;
  bool tone = true;
  double toneHz = 440.0;
  double toneAmplitude = 0.5;
  int toneChannels = 2;
  double toneSeconds = 0.0;  // 0: as long as the pictures
  std::string videoCodec = "libx264";
  std::string soundCodec = "aac";
};

// Writes the clip to path (its extension picks the container); false with ffmpeg's words on failure.
bool MakeClip(const std::string& path, const ClipContents& clip, std::string& failure);

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace Nimbic::testing
