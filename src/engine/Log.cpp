/*
 * Formats each message into bounded text and sends it through Emit. Emit drops a repeated
 * once-only text, writes to the log file, then hands the text to listeners or queues it while none
 * exist. It then records the text as seen and copies it to stderr. All state lives in one
 * process-wide LogState.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "engine/LogFile.h"
#include "engine/OnceOnlyFilter.h"
#include "engine/ResultCodes.h"

namespace Nimbic {
namespace {

constexpr std::size_t kMessageBufferSize = 4096;
constexpr std::size_t kSeenCapacity = 16384;
constexpr std::size_t kCallTextLength = 68;

struct ListenerEntry {
  LogListener function;
  void* user;
};

struct LogState {
  OnceOnlyFilter seen{kSeenCapacity};
  std::vector<std::string> pending;
  std::vector<ListenerEntry> listeners;
  std::FILE* file = nullptr;
};

LogState& State() {
  static LogState* state = new LogState;  // lives until exit: messages may come from late destructors
  return *state;
}

void CallListeners(const std::string& text) {
  LogState& state = State();
  // Index loop: a listener may log, and logging may not add listeners, but keep it robust.
  for (std::size_t i = 0; i < state.listeners.size(); ++i) {
    state.listeners[i].function(text.c_str(), state.listeners[i].user);
  }
}

void Emit(int mode, const std::string& text) {
  LogState& state = State();
  if (mode == LogOnce && state.seen.Contains(text)) return;
  if (state.file) WriteLogFileLine(state.file, text);
  if (!state.listeners.empty()) {
    // The backlog goes first, so a listener added after start-up sees queued messages before the
    // new one.
    DeliverPendingLogMessages();
    CallListeners(text);
  } else {
    state.pending.push_back(text);
  }
  // Always-mode texts are remembered too, so a later once-only log of the same text is dropped.
  state.seen.Remember(text);
  std::fputs(text.c_str(), stderr);
}

}  // namespace

void Log(int mode, const char* format, ...) {
  char buffer[kMessageBufferSize];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts output at 4095 characters plus the terminator; anything longer is lost.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Emit(mode, buffer);
}

void LogText(int mode, const std::string& text) {
  // Cut to the same 4095-character limit as Log, so both routes pass the same texts to the filter.
  Emit(mode, text.size() < kMessageBufferSize ? text : text.substr(0, kMessageBufferSize - 1));
}

void LogScriptText(const char* text, void*) {
  if (!text) return;
  LogText(std::strncmp(text, "Lua:", 4) == 0 ? LogOnce : LogAlways, text);
}

void AddLogListener(LogListener listener, void* user) {
  if (listener) State().listeners.push_back({listener, user});
}

void RemoveLogListener(LogListener listener, void* user) {
  std::vector<ListenerEntry>& listeners = State().listeners;
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                 [&](const ListenerEntry& e) { return e.function == listener && e.user == user; }),
                  listeners.end());
}

void DeliverPendingLogMessages() {
  LogState& state = State();
  while (!state.pending.empty()) {
    std::string text = std::move(state.pending.back());
    state.pending.pop_back();
    CallListeners(text);
  }
}

void SetLogFile(std::FILE* file) { State().file = file; }

std::FILE* GetLogFile() { return State().file; }

void ReportCheckedCall(long resultCode, const char* sourceFile, int line, const char* callText) {
  const char* fileName = sourceFile ? sourceFile : "";
  // Keeps only what follows the last slash or backslash: "src\\gfx\\Device.cpp" becomes
  // "Device.cpp".
  for (const char* c = fileName; *c; ++c) {
    if (*c == '\\' || *c == '/') fileName = c + 1;
  }
  // The call text is cut to 68 characters; the format always appends "...".
  const std::string call = std::string(callText ? callText : "").substr(0, kCallTextLength);
  const ResultCodeText code = DescribeResultCode(resultCode);
  Log(LogOnce, "*ERROR: %s\n  File: %s\n  Line: %d\n  Code: %s\n  Call: %s...\n\n", code.description,
      fileName, line, code.name, call.c_str());
}

void ResetLogForTesting() {
  LogState& state = State();
  state.seen.Clear();
  state.pending.clear();
  state.listeners.clear();
  state.file = nullptr;
}

}  // namespace Nimbic
