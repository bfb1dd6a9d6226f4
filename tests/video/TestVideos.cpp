/*
 * Builds one ffmpeg command per clip and runs it through std::system. Each colour becomes its own
 * lavfi color input, and an optional sine input follows them. A filter graph concatenates the
 * pictures into yuv420p and sets the tone's level and channels. Output and errors go to a .log
 * file beside the clip, which is read back into failure only when ffmpeg exits non-zero. ReadBytes
 * and WriteBytes move whole files as raw bytes, which the tests use to cut or forge files.
 */
#include "TestVideos.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Nimbic::testing {

bool MakeClip(const std::string& path, const ClipContents& clip, std::string& failure) {
  std::ostringstream command;
  command << "ffmpeg -nostdin -y -loglevel error";
  // Inputs are numbered in the order they are added, so with two colours the pictures are [0:v]
  // and [1:v] and the sine is input 2, named below as [2:a].
  for (const std::string& colour : clip.colours) {
    command << " -f lavfi -i color=c=" << colour << ":s=" << clip.width << "x" << clip.height
            << ":r=" << clip.frameRate << ":d=" << clip.secondsPerColour;
  }
  const double seconds = clip.secondsPerColour * static_cast<double>(clip.colours.size());
  if (clip.tone) {
    command << " -f lavfi -i sine=frequency=" << clip.toneHz
            << ":sample_rate=44100:duration=" << (clip.toneSeconds > 0.0 ? clip.toneSeconds : seconds);
  }
  command << " -filter_complex \"";
  for (std::size_t i = 0; i < clip.colours.size(); ++i) command << "[" << i << ":v]";
  command << "concat=n=" << clip.colours.size() << ":v=1:a=0,format=yuv420p[v]";
  if (clip.tone) {
    // The sine source's amplitude is 1/8; the tone goes unchanged into every channel.
    command << ";[" << clip.colours.size() << ":a]volume=" << clip.toneAmplitude * 8.0
            << (clip.toneChannels == 1 ? "" : ",pan=stereo|c0=c0|c1=c0") << "[a]";
  }
  command << "\" -map \"[v]\"";
  if (clip.tone) command << " -map \"[a]\" -c:a " << clip.soundCodec;
  command << " -c:v " << clip.videoCodec;
  if (clip.videoCodec == "libx264") command << " -preset ultrafast";
  const std::string log = path + ".log";
  command << " '" << path << "' > '" << log << "' 2>&1";
  if (std::system(command.str().c_str()) == 0) return true;
  std::ifstream in(log);
  failure = command.str() + "\n" + std::string(std::istreambuf_iterator<char>(in), {});
  return false;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Nimbic::testing
