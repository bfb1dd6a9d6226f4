/*
 * Opens a container over a stdio stream, from a path or from memory, and lets FFmpeg read it only
 * through ReadBytes and SeekBytes. Open wires an AVIO context whose opaque pointer is the
 * MediaInput itself, installs a hook that refuses every nested open and a protocol whitelist of
 * none, then probes the streams. The MediaInput owns the stream, the read buffer and the format
 * context, and the destructor frees them in the reverse order. Each failure records its call in
 * error and returns null, and the partly built input frees whatever it already holds.
 */
#include "video/MediaInput.h"

#include <cerrno>

extern "C" {
#include <libavformat/avformat.h>
}

namespace Nimbic {
namespace {

// The AVIO read buffer; the destructor frees it through mIO->buffer, since AVIO may swap in its
// own buffer.
constexpr int kReadBufferSize = 64 * 1024;

// Every nested open is refused, whatever the container asks for.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

std::unique_ptr<MediaInput> MediaInput::OpenFile(const std::string& path, MediaError& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    // errno from fopen becomes a negative FFmpeg code (ENOENT for a missing path), so Reason gives
    // the system's text for it.
    RecordMediaCall(error, AVERROR(errno), "fopen(path, \"rb\")", __FILE__, __LINE__);
    return nullptr;
  }
  return Open(file, error);
}

std::unique_ptr<MediaInput> MediaInput::OpenMemory(const void* data, std::size_t size, MediaError& error) {
  // fmemopen only reads through a "rb" stream; it never writes to the bytes.
  std::FILE* file = size > 0 ? fmemopen(const_cast<void*>(data), size, "rb") : nullptr;
  // An empty buffer never reaches fmemopen; both that case and a failed fmemopen are recorded as
  // invalid data rather than by errno.
  if (!file) {
    RecordMediaCall(error, AVERROR_INVALIDDATA, "fmemopen(data, size, \"rb\")", __FILE__, __LINE__);
    return nullptr;
  }
  return Open(file, error);
}

std::unique_ptr<MediaInput> MediaInput::Open(std::FILE* file, MediaError& error) {
  // Owned from here on, so every early return below closes the file through the destructor.
  std::unique_ptr<MediaInput> input(new MediaInput(file));
  auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBufferSize));
  if (buffer) {
    // Write flag 0 and no write callback make the context read-only; input.get() is the opaque
    // pointer that ReadBytes and SeekBytes cast back.
    input->mIO = avio_alloc_context(buffer, kReadBufferSize, 0, input.get(), &MediaInput::ReadBytes, nullptr,
                                    &MediaInput::SeekBytes);
  }
  if (!input->mIO) {
    // Without a context the buffer is still ours; when av_malloc itself failed, av_free of null
    // does nothing.
    av_free(buffer);
    RecordMediaCall(error, AVERROR(ENOMEM), "avio_alloc_context(buffer, size, 0, input, read, NULL, seek)", __FILE__,
                    __LINE__);
    return nullptr;
  }
  AVFormatContext* format = avformat_alloc_context();
  if (!format) {
    RecordMediaCall(error, AVERROR(ENOMEM), "avformat_alloc_context()", __FILE__, __LINE__);
    return nullptr;
  }
  format->pb = input->mIO;
  // With custom IO, closing the format context leaves pb alone, so the destructor frees mIO
  // itself.
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = &RefuseNestedOpen;
  AVDictionary* options = nullptr;
  // A whitelist naming no protocol stops FFmpeg from opening anything by URL.
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  // On failure the context is freed and the pointer cleared; the reader stays ours.
  const int opened = NIMBIC_MEDIA_CALL(error, avformat_open_input(&format, nullptr, nullptr, &options));
  av_dict_free(&options);
  if (opened < 0) return nullptr;
  // Stored only once the open succeeded; if probing fails below, the destructor closes it.
  input->mFormat = format;
  if (NIMBIC_MEDIA_CALL(error, avformat_find_stream_info(format, nullptr)) < 0) return nullptr;
  return input;
}

MediaInput::~MediaInput() {
  avformat_close_input(&mFormat);
  if (mIO) {
    av_freep(&mIO->buffer);
    avio_context_free(&mIO);
  }
  std::fclose(mFile);
}

int MediaInput::ReadPacket(AVPacket* packet, MediaError& error) {
  const int result = av_read_frame(mFormat, packet);
  // End of file is the normal way a read ends, so it is returned without being recorded; every
  // other negative result is recorded.
  if (result != AVERROR_EOF) NIMBIC_MEDIA_CALL(error, result);
  return result;
}

bool MediaInput::Rewind(MediaError& error) {
  // With stream index -1 the timestamp is in AV_TIME_BASE units, as start_time is; an unknown
  // start counts as 0.
  const int64_t start = mFormat->start_time != AV_NOPTS_VALUE ? mFormat->start_time : 0;
  if (av_seek_frame(mFormat, -1, start, AVSEEK_FLAG_BACKWARD) >= 0) return true;
  // Containers without an index still rewind by bytes.
  return NIMBIC_MEDIA_CALL(error, av_seek_frame(mFormat, -1, 0, AVSEEK_FLAG_BYTE)) >= 0;
}

int MediaInput::ReadBytes(void* opaque, unsigned char* buffer, int size) {
  std::FILE* file = static_cast<MediaInput*>(opaque)->mFile;
  const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), file);
  // A short read is passed on as is; only a read of 0 bytes reports an error or the end, and
  // ferror tells the two apart.
  if (got > 0) return static_cast<int>(got);
  return std::ferror(file) ? AVERROR(EIO) : AVERROR_EOF;
}

int64_t MediaInput::SeekBytes(void* opaque, int64_t offset, int whence) {
  std::FILE* file = static_cast<MediaInput*>(opaque)->mFile;
  // AVSEEK_FORCE is only a hint, so it is cleared before the checks below compare whence.
  whence &= ~AVSEEK_FORCE;
  // AVSEEK_SIZE asks for the total size without moving: seek to the end, read the position, then
  // go back to where the stream was.
  if (whence == AVSEEK_SIZE) {
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return AVERROR(EIO);
    const off_t size = ftello(file);
    return fseeko(file, here, SEEK_SET) == 0 ? size : AVERROR(EIO);
  }
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return AVERROR(EINVAL);
  if (fseeko(file, static_cast<off_t>(offset), whence) != 0) return AVERROR(EIO);
  // FFmpeg expects the new absolute position as the result.
  return ftello(file);
}

}  // namespace Nimbic
