// Opening closed standard descriptors on /dev/null.
#include "shell/runtime/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace shell {

namespace {

struct StandardDescriptor {
  int number;
  int access;
};

constexpr std::array<StandardDescriptor, 3> kStandardDescriptors = {{
    {STDIN_FILENO, O_RDONLY},
    {STDOUT_FILENO, O_WRONLY},
    {STDERR_FILENO, O_WRONLY},
}};

bool isClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

void openClosedStandardDescriptors() {
  // In order, so that every lower descriptor is open and open() gives the
  // lowest free number: the closed one. Without /dev/null it stays closed.
  // Not close-on-exec: the engine's helper processes inherit them.
  for (const StandardDescriptor& standard : kStandardDescriptors) {
    if (isClosed(standard.number)) open("/dev/null", standard.access);
  }
}

}  // namespace shell
