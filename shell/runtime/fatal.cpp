// Fatal errors: the report on standard error and the thread name it carries.
#include "shell/runtime/fatal.hpp"

#include <cstdio>
#include <exception>

namespace shell {

namespace {
thread_local std::string threadName = "main";
}

std::string Error::debug() const {
  std::string out = kind + "(\"";
  for (char c : detail) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\")";
}

void fail(std::string message, std::source_location where) {
  throw FatalError(std::move(message), where);
}

const std::string& currentThreadName() { return threadName; }

void setCurrentThreadName(std::string name) { threadName = std::move(name); }

void reportFatal(const FatalError& error) {
  const auto& where = error.where();
  // A missing standard error makes the write fail silently; that counts as done.
  std::fprintf(stderr, "thread '%s' failed at %s:%u:%u:\n%s\n", threadName.c_str(),
               where.file_name(), static_cast<unsigned>(where.line()),
               static_cast<unsigned>(where.column()), error.message().c_str());
  std::fflush(stderr);
}

}  // namespace shell
