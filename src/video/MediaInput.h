#pragma once
// A media container opened for reading packets. FFmpeg reads the bytes through our own reader
// and may open nothing else: a file cannot make it open another file or a network address
// (playlists, references to other media), so the engine plays exactly the file it was given.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "video/MediaError.h"

struct AVFormatContext;
struct AVIOContext;
struct AVPacket;

namespace Nimbic {

class MediaInput {
 public:
  // Null, with the failed call in error, when the file is missing or not a container FFmpeg reads.
  static std::unique_ptr<MediaInput> OpenFile(const std::string& path, MediaError& error);
  // The bytes must outlive the input.
  static std::unique_ptr<MediaInput> OpenMemory(const void* data, std::size_t size, MediaError& error);
  ~MediaInput();
  MediaInput(const MediaInput&) = delete;
  MediaInput& operator=(const MediaInput&) = delete;

  AVFormatContext* GetFormat() const { return mFormat; }
  // The next packet of any stream; AVERROR_EOF after the last one.
  int ReadPacket(AVPacket* packet, MediaError& error);
  // Back to the first packet.
  bool Rewind(MediaError& error);

 private:
  explicit MediaInput(std::FILE* file) : mFile(file) {}
  static std::unique_ptr<MediaInput> Open(std::FILE* file, MediaError& error);
  static int ReadBytes(void* opaque, unsigned char* buffer, int size);
  static int64_t SeekBytes(void* opaque, int64_t offset, int whence);

  std::FILE* mFile;
  AVIOContext* mIO = nullptr;
  AVFormatContext* mFormat = nullptr;
};

}  // namespace Nimbic
