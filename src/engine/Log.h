#pragma once
// The one route for every diagnostic of the engine: stderr, an optional log file and the
// listeners (the in-game console). Mode 0 shows each distinct text once; any other mode always.
// LogAlwaysTrace is the second "always" kind, kept apart so traces can be told from messages.
#include <cstdio>
#include <string>

namespace Nimbic {

enum LogMode { LogOnce = 0, LogAlways = 1, LogAlwaysTrace = 2 };

using LogListener = void (*)(const char* message, void* user);

void Log(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Logs text as it stands: a percent sign in it is not a format directive.
void LogText(int mode, const std::string& text);

// The script print route: once-only for texts that begin with "Lua:", always otherwise.
void LogScriptText(const char* text, void* user);

void AddLogListener(LogListener listener, void* user);
// Removes every registration of (listener, user): a listener must go before its user does,
// since messages keep coming from everything that shuts down after it.
void RemoveLogListener(LogListener listener, void* user);

// Hands messages emitted while no listener existed to the listeners, newest first.
// With no listener the queue is simply emptied.
void DeliverPendingLogMessages();

// The optional log file receives every emitted line; null closes it.
void SetLogFile(std::FILE* file);
std::FILE* GetLogFile();

// Report of a failed checked platform call (graphics device calls).
void ReportCheckedCall(long resultCode, const char* sourceFile, int line, const char* callText);

// Forgets listeners, queued and seen messages; for tests that need a fresh log.
void ResetLogForTesting();

}  // namespace Nimbic
