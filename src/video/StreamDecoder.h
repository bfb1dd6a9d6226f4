#pragma once
// The decoder of one stream of a container. Decoding runs on the calling thread only, so a
// frame of a video costs one core and nothing runs behind the engine's back.
#include "video/MediaError.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace Nimbic {

class StreamDecoder {
 public:
  StreamDecoder() = default;
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  bool Open(const AVStream& stream, MediaError& error);
  void Close();
  bool IsOpen() const { return mContext != nullptr; }
  int GetStreamIndex() const { return mStreamIndex; }
  const AVCodecContext* GetContext() const { return mContext; }

  // avcodec_send_packet: null starts draining; AVERROR(EAGAIN) while frames wait to be received.
  int Send(const AVPacket* packet);
  // avcodec_receive_frame: AVERROR(EAGAIN) when it needs a packet, AVERROR_EOF once drained.
  int Receive(AVFrame* frame);
  // Forgets buffered packets and frames, as after a seek.
  void Flush();

 private:
  AVCodecContext* mContext = nullptr;
  int mStreamIndex = -1;
};

}  // namespace Nimbic
