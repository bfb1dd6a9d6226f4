#pragma once
// OpenAL Soft and the ALSA library it loads print their own diagnostics to stderr: about ten
// lines of device probing on a machine without a sound card, none of them the engine's words.
// Once captured, their output goes to the engine's debug log (the log file only), and the last
// thing each said is kept so that a failure to open a device can name its reason.
#include <string>

namespace Nimbic {

struct AudioLibraryWords {
  std::string openAlError;  // OpenAL Soft's last error text since the previous forward
  std::string alsaError;    // ALSA's first message since the previous forward
};

// Takes over both libraries' output, once per process. OpenAL Soft reads its log settings at its
// first call, so this goes before it; a user's own ALSOFT_LOGFILE or ALSOFT_LOGLEVEL is honoured.
void CaptureAudioLibraryOutput();
// Writes what the libraries said since the last call to the debug log, and returns their words.
// Main thread; nothing to do before the capture.
AudioLibraryWords ForwardAudioLibraryOutput();

}  // namespace Nimbic
