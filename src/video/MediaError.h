#pragma once
// The first FFmpeg call that failed while opening or decoding a video: its source text, where it
// was made and FFmpeg's error code, so the engine can give the checked-call report for it.
#include <string>

namespace Nimbic {

struct MediaError {
  int code = 0;  // an FFmpeg error code (negative); 0 when nothing failed
  const char* call = "";
  const char* file = "";
  int line = 0;

  bool Failed() const { return code < 0; }
  bool IsOutOfMemory() const;
  // FFmpeg's words for the code ("Invalid data found when processing input").
  std::string Reason() const;
};

// Keeps the first failure only: later ones usually follow from it.
inline int RecordMediaCall(MediaError& error, int result, const char* call, const char* file, int line) {
  if (result < 0 && !error.Failed()) error = MediaError{result, call, file, line};
  return result;
}

}  // namespace Nimbic

// NIMBIC_MEDIA_CALL(error, avformat_open_input(...)) records a negative result with the call's text.
#define NIMBIC_MEDIA_CALL(error, ...) ::Nimbic::RecordMediaCall((error), (__VA_ARGS__), #__VA_ARGS__, __FILE__, __LINE__)
