/*
 * Owns one libavcodec decoding context for a stream, opened from the stream's codec parameters and
 * time base, and passes packets in and frames out unchanged. Open must succeed before Send,
 * Receive or Flush, which use the context without checking it. Close and the destructor free the
 * context and reset the stream index to -1.
 */
#include "video/StreamDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Nimbic {

StreamDecoder::~StreamDecoder() { Close(); }

void StreamDecoder::Close() {
  avcodec_free_context(&mContext);
  mStreamIndex = -1;
}

bool StreamDecoder::Open(const AVStream& stream, MediaError& error) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) {
    RecordMediaCall(error, AVERROR_DECODER_NOT_FOUND, "avcodec_find_decoder(stream.codecpar->codec_id)", __FILE__,
                    __LINE__);
    return false;
  }
  mContext = avcodec_alloc_context3(codec);
  if (!mContext) {
    RecordMediaCall(error, AVERROR(ENOMEM), "avcodec_alloc_context3(codec)", __FILE__, __LINE__);
    return false;
  }
  if (NIMBIC_MEDIA_CALL(error, avcodec_parameters_to_context(mContext, stream.codecpar)) < 0) {
    // Each failure frees the context, so IsOpen stays false.
    avcodec_free_context(&mContext);
    return false;
  }
  // Frame timestamps come back in the stream's own time base.
  mContext->pkt_timebase = stream.time_base;
  mContext->thread_count = 1;
  if (NIMBIC_MEDIA_CALL(error, avcodec_open2(mContext, codec, nullptr)) < 0) {
    avcodec_free_context(&mContext);
    return false;
  }
  // Set last, so the index stays -1 unless the decoder opened.
  mStreamIndex = stream.index;
  return true;
}

int StreamDecoder::Send(const AVPacket* packet) { return avcodec_send_packet(mContext, packet); }

int StreamDecoder::Receive(AVFrame* frame) { return avcodec_receive_frame(mContext, frame); }

void StreamDecoder::Flush() { avcodec_flush_buffers(mContext); }

}  // namespace Nimbic
