// Decoding a 1280x720, 30 pictures per second H.264 video with AAC sound on one core, the way a
// playing Video does (pictures to RGBA, sound to 16-bit samples), beside FFmpeg's bare decode
// of the same pictures. The figure is pictures decoded per second of CPU time (one core, however
// loaded the machine is) against the video's 30: the "realtime" counter is that ratio, the
// headroom playback has.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "video/MediaDecoder.h"
#include "video/MediaInput.h"

namespace {

constexpr double kFrameRate = 30.0;

// Four seconds of a moving test picture with a tone, made once with FFmpeg's encoders.
const std::string& Clip() {
  static const std::string path = [] {
    const std::string file = "/tmp/nimbic_video_bench_" + std::to_string(getpid()) + ".mp4";
    const std::string command =
        "ffmpeg -nostdin -y -loglevel error -f lavfi -i testsrc2=s=1280x720:r=30:d=4 -f lavfi -i "
        "sine=frequency=440:sample_rate=48000:duration=4 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac '" +
        file + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    std::atexit([] { std::remove(("/tmp/nimbic_video_bench_" + std::to_string(getpid()) + ".mp4").c_str()); });
    return file;
  }();
  return path;
}

void ReportRates(benchmark::State& state, int64_t pictures) {
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
  state.counters["realtime"] =
      benchmark::Counter(static_cast<double>(pictures) / kFrameRate, benchmark::Counter::kIsRate);
}

// The engine's path: every picture to RGBA, the sound kept half a second ahead.
void BM_VideoPlaybackDecode720p(benchmark::State& state) {
  int64_t pictures = 0;
  for (auto _ : state) {
    Nimbic::MediaError error;
    Nimbic::MediaDecoder decoder;
    if (!decoder.Open(Nimbic::MediaInput::OpenFile(Clip(), error), error)) {
      state.SkipWithError("the clip did not open");
      return;
    }
    Nimbic::VideoPicture picture;
    while (decoder.NextPicture(picture, error)) {
      decoder.DecodeSound(24000, error);
      decoder.GetPendingSound().clear();
      benchmark::DoNotOptimize(picture.rgba.data());
      ++pictures;
    }
  }
  ReportRates(state, pictures);
}
BENCHMARK(BM_VideoPlaybackDecode720p)->Unit(benchmark::kMillisecond);

// FFmpeg alone: the same pictures decoded, left in their own pixel format, sound not decoded.
void BM_BareFFmpegPictureDecode720p(benchmark::State& state) {
  int64_t pictures = 0;
  for (auto _ : state) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, Clip().c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(format, nullptr) < 0) {
      state.SkipWithError("the clip did not open");
      return;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    context->thread_count = 1;
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool draining = false;
    for (;;) {
      const int received = avcodec_receive_frame(context, frame);
      if (received >= 0) {
        ++pictures;
        av_frame_unref(frame);
        continue;
      }
      if (received != AVERROR(EAGAIN) || draining) break;
      if (av_read_frame(format, packet) < 0) {
        avcodec_send_packet(context, nullptr);
        draining = true;
        continue;
      }
      if (packet->stream_index == stream) avcodec_send_packet(context, packet);
      av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
  }
  ReportRates(state, pictures);
}
BENCHMARK(BM_BareFFmpegPictureDecode720p)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
