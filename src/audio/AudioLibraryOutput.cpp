#include "audio/AudioLibraryOutput.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/LogFile.h"

namespace Nimbic {
namespace {

// ALSA's error handler: file, line, function, error code, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// A mixing thread may report too; a cap keeps a chattering device from growing the backlog
// between two frames without bound.
constexpr std::size_t kMostAlsaLines = 256;

struct Capture {
  std::mutex alsaMutex;
  std::vector<std::string> alsaLines;  // guarded by alsaMutex
  std::vector<std::string> alsaMessages;  // the same without ALSA's prefix; guarded by alsaMutex
  bool captured = false;
  int openAlLog = -1;  // a memory file OpenAL Soft writes its log to
  off_t openAlLogRead = 0;
  bool logVariableSet = false;
};

Capture& State() {
  static Capture* state = new Capture;  // the handler stays installed until exit
  return *state;
}

void CollectAlsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
  char message[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  char prefix[512];
  std::snprintf(prefix, sizeof prefix, "ALSA lib %s:%d:(%s) ", file ? file : "?", line, function ? function : "?");
  // Called from C: nothing may be thrown back through it.
  try {
    std::string text = message;
    if (error != 0) text += std::string(": ") + std::strerror(error < 0 ? -error : error);
    Capture& state = State();
    std::lock_guard lock(state.alsaMutex);
    if (state.alsaLines.size() >= kMostAlsaLines) return;
    state.alsaLines.push_back(prefix + text);
    state.alsaMessages.push_back(std::move(text));
  } catch (...) {
  }
}

// ALSA is loaded by OpenAL Soft when it probes; loading it here first (it stays loaded) lets the
// handler be in place before the probing starts.
void CaptureAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(&CollectAlsaMessage);
  }
}

// OpenAL Soft opens ALSOFT_LOGFILE at its first call and keeps it; a memory file read back here
// stands for stderr. It is not flushed by OpenAL Soft, hence the flush of every stream first.
void CaptureOpenAl(Capture& state) {
  if (std::getenv("ALSOFT_LOGFILE") || std::getenv("ALSOFT_LOGLEVEL")) return;
  const int file = memfd_create("nimbic-openal-log", MFD_CLOEXEC);
  if (file < 0) return;
  const std::string path = "/proc/self/fd/" + std::to_string(file);
  setenv("ALSOFT_LOGFILE", path.c_str(), 1);
  state.openAlLog = file;
  state.logVariableSet = true;
}

// "AL lib: (EE) ALCplaybackAlsa_open: Could not open ..." says "Could not open ...".
std::string ErrorText(std::string_view line) {
  const std::size_t marker = line.find("(EE) ");
  if (marker == std::string_view::npos) return {};
  std::string_view text = line.substr(marker + 5);
  const std::size_t function = text.find(": ");
  if (function != std::string_view::npos) text.remove_prefix(function + 2);
  return std::string(text);
}

void ForwardOpenAl(Capture& state, AudioLibraryWords& words) {
  if (state.openAlLog < 0) return;
  // OpenAL Soft has read the variable by now; processes the game starts do not inherit it.
  if (state.logVariableSet) unsetenv("ALSOFT_LOGFILE");
  state.logVariableSet = false;
  std::fflush(nullptr);
  std::string text;
  char chunk[4096];
  for (off_t at = state.openAlLogRead;;) {
    const ssize_t got = pread(state.openAlLog, chunk, sizeof chunk, at);
    if (got <= 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
    at += got;
  }
  // A line still being written is left for the next time.
  const std::size_t complete = text.rfind('\n');
  if (complete == std::string::npos) return;
  text.resize(complete + 1);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line(text.data() + start, end - start);
    LogDebugText(line);
    if (std::string error = ErrorText(line); !error.empty()) words.openAlError = std::move(error);
    start = end + 1;
  }
  // What was read is given back to the system; the file keeps its length for the writer.
  fallocate(state.openAlLog, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, state.openAlLogRead,
            static_cast<off_t>(text.size()));
  state.openAlLogRead += static_cast<off_t>(text.size());
}

void ForwardAlsa(Capture& state, AudioLibraryWords& words) {
  std::vector<std::string> lines;
  std::vector<std::string> messages;
  {
    std::lock_guard lock(state.alsaMutex);
    lines.swap(state.alsaLines);
    messages.swap(state.alsaMessages);
  }
  for (const std::string& line : lines) LogDebugText(line);
  if (!messages.empty()) words.alsaError = messages.front();
}

}  // namespace

void CaptureAudioLibraryOutput() {
  Capture& state = State();
  if (state.captured) return;
  state.captured = true;
  CaptureAlsa();
  CaptureOpenAl(state);
}

AudioLibraryWords ForwardAudioLibraryOutput() {
  AudioLibraryWords words;
  Capture& state = State();
  if (!state.captured) return words;
  ForwardOpenAl(state, words);
  ForwardAlsa(state, words);
  return words;
}

}  // namespace Nimbic
