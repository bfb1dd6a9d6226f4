#include "TestVideos.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Nimbic::testing {

bool MakeClip(const std::string& path, const ClipSpec& spec, std::string& failure) {
  std::ostringstream command;
  command << "ffmpeg -nostdin -y -loglevel error";
  for (const std::string& colour : spec.colours) {
    command << " -f lavfi -i color=c=" << colour << ":s=" << spec.width << "x" << spec.height
            << ":r=" << spec.frameRate << ":d=" << spec.secondsPerColour;
  }
  const double seconds = spec.secondsPerColour * static_cast<double>(spec.colours.size());
  if (spec.tone) {
    command << " -f lavfi -i sine=frequency=" << spec.toneHz
            << ":sample_rate=44100:duration=" << (spec.toneSeconds > 0.0 ? spec.toneSeconds : seconds);
  }
  command << " -filter_complex \"";
  for (std::size_t i = 0; i < spec.colours.size(); ++i) command << "[" << i << ":v]";
  command << "concat=n=" << spec.colours.size() << ":v=1:a=0,format=yuv420p[v]";
  if (spec.tone) {
    // The sine source's amplitude is 1/8; the tone goes unchanged into every channel.
    command << ";[" << spec.colours.size() << ":a]volume=" << spec.toneAmplitude * 8.0
            << (spec.toneChannels == 1 ? "" : ",pan=stereo|c0=c0|c1=c0") << "[a]";
  }
  command << "\" -map \"[v]\"";
  if (spec.tone) command << " -map \"[a]\" -c:a " << spec.soundCodec;
  command << " -c:v " << spec.videoCodec;
  if (spec.videoCodec == "libx264") command << " -preset ultrafast";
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
