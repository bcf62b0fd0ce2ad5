// Reading a regular file whole, within a size limit.
#include "shell/formats/file_bytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace shell {

namespace {

constexpr std::size_t kGrowthBytes = 64 * 1024;

Error fileError(const std::string& path, std::string detail) {
  return Error{"FileError", "cannot read " + path + ": " + std::move(detail)};
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Result<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t maxBytes) {
  if (path.find('\0') != std::string::npos) return fileError("the path", "it holds a NUL byte");
  if (path.empty() || path.front() != '/') return fileError(path, "the path is not absolute");
  // Only regular files are opened: opening a device can have effects of its own.
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) return fileError(path, std::strerror(errno));
  if (!S_ISREG(named.st_mode)) return fileError(path, "it is not a regular file");
  // Non-blocking, so that a file swapped for a named pipe cannot stall the loop.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return fileError(path, std::strerror(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return fileError(path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fileError(path, "it is not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    return fileError(path, "it is larger than " + std::to_string(maxBytes) + " bytes");
  }

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  while (true) {
    // Room past the expected end tells a file that grew since fstat.
    if (filled == bytes.size()) {
      if (bytes.size() > maxBytes) {
        return fileError(path, "it is larger than " + std::to_string(maxBytes) + " bytes");
      }
      bytes.resize(std::min(maxBytes + 1, bytes.size() + kGrowthBytes));
    }
    ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fileError(path, std::strerror(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace shell
