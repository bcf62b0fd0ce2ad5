// Fatal errors with their source position, and the exit status they end in.
#pragma once

#include <optional>
#include <source_location>
#include <string>

#include "shell/runtime/result.hpp"

namespace shell {

// An unrecoverable error: it unwinds to the top of its thread, where the run
// time reports it and ends the thread (or, on the main thread, the process).
class FatalError {
 public:
  FatalError(std::string message, std::source_location where)
      : message_(std::move(message)), where_(where) {}

  const std::string& message() const { return message_; }
  const std::source_location& where() const { return where_; }

 private:
  std::string message_;
  std::source_location where_;
};

// Exit status of a process that ended in a fatal error.
inline constexpr int kFatalExitStatus = 101;

// Raises a FatalError at the caller's position.
[[noreturn]] void fail(std::string message,
                       std::source_location where = std::source_location::current());

// Message prefix for a result that held an error where a value was required.
inline constexpr const char* kRequiredValueHeldError =
    "a required result held an error instead of a value";
// Message for an optional that was empty where a value was required.
inline constexpr const char* kRequiredValueAbsent = "a required value was absent";

template <class T>
T require(Result<T> result, std::source_location where = std::source_location::current()) {
  if (!result.ok())
    fail(std::string(kRequiredValueHeldError) + ": " + result.error().debug(), where);
  return std::move(result).value();
}

template <class T>
T require(std::optional<T> value, std::source_location where = std::source_location::current()) {
  if (!value) fail(kRequiredValueAbsent, where);
  return std::move(*value);
}

// The run time's name of the calling thread ("main" on the main thread).
const std::string& currentThreadName();
void setCurrentThreadName(std::string name);

// Writes the standard report of a fatal error to standard error:
//   thread '<name>' failed at <file>:<line>:<column>:
//   <message>
void reportFatal(const FatalError& error);

// Runs `body` as the top of a thread: a FatalError (or any other exception)
// escaping it is reported. Gives false when the body ended that way.
template <class Body>
bool runAsThreadTop(Body&& body) {
  try {
    body();
    return true;
  } catch (const FatalError& error) {
    reportFatal(error);
  } catch (const std::exception& error) {
    reportFatal(FatalError(error.what(), std::source_location::current()));
  } catch (...) {
    reportFatal(FatalError("an unknown exception", std::source_location::current()));
  }
  return false;
}

}  // namespace shell
