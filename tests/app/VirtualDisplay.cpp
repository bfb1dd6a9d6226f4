/*
 * Starts Xvfb in a forked child, which writes its chosen display number to a pipe because of
 * -displayfd. The parent reads that number up to a newline into the name ":N", and the destructor
 * stops and reaps the child.
 */
#include "VirtualDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace Nimbic::Testing {

VirtualDisplay::VirtualDisplay() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  mPid = fork();
  if (mPid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only if exec fails; 127 is the usual status for a command that could not be run.
    _exit(127);
  }
  close(fds[1]);
  char number[16] = {};
  std::size_t length = 0;
  while (length + 1 < sizeof number) {
    const ssize_t got = read(fds[0], number + length, 1);
    if (got <= 0 || number[length] == '\n') break;
    ++length;
  }
  close(fds[0]);
  number[length] = '\0';
  if (length > 0) mName = ":" + std::string(number);
}

VirtualDisplay::~VirtualDisplay() {
  if (mPid > 0) {
    kill(mPid, SIGTERM);
    waitpid(mPid, nullptr, 0);
  }
}

}  // namespace Nimbic::Testing
