#include "video/MediaLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

namespace Nimbic {
namespace {

// A line FFmpeg never ends is handed on once it grows this long.
constexpr std::size_t kLongestLine = 4096;

std::atomic<MediaLogSink> gSink{nullptr};

// FFmpeg may say one line in several calls; decoders may speak from their own threads.
thread_local std::string tPendingLine;

void ForwardMediaMessage(void* context, int level, const char* format, va_list arguments) {
  if (level > AV_LOG_WARNING) return;
  char text[1024];
  std::vsnprintf(text, sizeof text, format, arguments);
  if (tPendingLine.empty() && context) {
    // The object's name, not its address, so that a repeated message reads the same each time.
    const AVClass* objectClass = *static_cast<const AVClass* const*>(context);
    if (objectClass) {
      tPendingLine = objectClass->item_name ? objectClass->item_name(context) : objectClass->class_name;
      tPendingLine += ": ";
    }
  }
  tPendingLine += text;
  if (!tPendingLine.ends_with('\n') && tPendingLine.size() < kLongestLine) return;
  if (!tPendingLine.ends_with('\n')) tPendingLine += '\n';
  if (const MediaLogSink sink = gSink.load()) sink(tPendingLine.c_str());
  tPendingLine.clear();
}

}  // namespace

void RouteMediaLog(MediaLogSink sink) {
  gSink.store(sink);
  av_log_set_callback(&ForwardMediaMessage);
}

}  // namespace Nimbic
