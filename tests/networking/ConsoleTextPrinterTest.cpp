#include "networking/ConsoleTextPrinter.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace Nimbic {
namespace {

// A pseudo-terminal standing in for the user's terminal: what the printer writes to standard
// output or standard error while it is attached can be read back from the master side.
class TerminalCapture {
 public:
  explicit TerminalCapture(std::FILE* stream) : mStream(stream), mFd(fileno(stream)) {
    mMaster = posix_openpt(O_RDWR | O_NOCTTY);
    if (mMaster < 0 || grantpt(mMaster) != 0 || unlockpt(mMaster) != 0) return;
    const int terminal = open(ptsname(mMaster), O_RDWR | O_NOCTTY);
    if (terminal < 0) return;
    std::fflush(mStream);
    mSaved = dup(mFd);
    dup2(terminal, mFd);
    close(terminal);
  }
  ~TerminalCapture() {
    Restore();
    if (mMaster >= 0) close(mMaster);
  }
  bool Attached() const { return mSaved >= 0; }

  std::string Take() {
    Restore();
    std::string text;
    char buffer[256];
    pollfd ready{mMaster, POLLIN, 0};
    while (poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN)) {
      const ssize_t got = read(mMaster, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  void Restore() {
    if (mSaved < 0) return;
    std::fflush(mStream);
    dup2(mSaved, mFd);
    close(mSaved);
    mSaved = -1;
  }

  std::FILE* mStream;
  int mFd;
  int mMaster = -1;
  int mSaved = -1;
};

TEST(ConsoleTextPrinter, ColouredTextOnATerminalEndsByResettingTheColour) {
  struct Case {
    int severity;
    std::FILE* stream;
    const char* colour;
  } cases[] = {
      {kTraceSeverity, stdout, "\033[97m"},
      {kWarningSeverity, stdout, "\033[93m"},
      {kErrorSeverity, stderr, "\033[91m"},
  };
  for (const Case& c : cases) {
    TerminalCapture capture(c.stream);
    ASSERT_TRUE(capture.Attached()) << "no pseudo-terminal available";
    PrintToConsole("node: message\n", c.severity);
    // The terminal turns "\n" into "\r\n" on its way to the master side.
    EXPECT_EQ(capture.Take(), std::string(c.colour) + "node: message\r\n\033[0m") << c.severity;
  }
}

}  // namespace
}  // namespace Nimbic
