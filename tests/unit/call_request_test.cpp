#include "shell/bridge/call_request.hpp"

#include <gtest/gtest.h>

namespace {

using shell::bridge::decodeCallRequest;

const std::string kAddress(shell::bridge::kCallAddress);

TEST(CallRequest, DecodesTheNameAndTheArguments) {
  auto call = decodeCallRequest("POST", kAddress + "plugin%3Aapp%7Cversion", R"({"a":[1]})");
  ASSERT_TRUE(call.ok()) << call.error().detail;
  EXPECT_EQ(call.value().command, "plugin:app|version");
  EXPECT_EQ(call.value().args, nlohmann::json({{"a", {1}}}));
}

TEST(CallRequest, RefusesWhatFailsACheck) {
  struct Case {
    std::string method;
    std::string uri;
    std::string body;
    std::string detail;
  };
  const std::string longName(shell::bridge::kMaxCommandNameBytes + 1, 'a');
  const std::string bigBody = "{\"a\":\"" + std::string(shell::bridge::kMaxBodyBytes, 'x') + "\"}";
  const std::string deep = std::string(129, '[') + std::string(129, ']');
  const std::vector<Case> cases = {
      {"GET", kAddress + "x", "{}", "a call must be a POST request, not GET"},
      {"post", kAddress + "x", "{}", "a call must be a POST request, not post"},
      {"POST", "tolvark-ipc://elsewhere/x", "{}", "the call was not sent to " + kAddress},
      {"POST", kAddress, "{}", "the call names no command"},
      {"POST", kAddress + "a/b", "{}",
       "the call address holds more than a percent-encoded command name"},
      {"POST", kAddress + "x?y=1", "{}",
       "the call address holds more than a percent-encoded command name"},
      {"POST", kAddress + "x%2", "{}", "the command name holds a malformed percent escape"},
      {"POST", kAddress + "x%zz", "{}", "the command name holds a malformed percent escape"},
      {"POST", kAddress + "x%00", "{}",
       "the command name holds a character that is not printable ASCII"},
      {"POST", kAddress + "x%20y", "{}",
       "the command name holds a character that is not printable ASCII"},
      {"POST", kAddress + longName, "{}", "the command name is longer than 256 bytes"},
      {"POST", kAddress + "x", bigBody, "the call's arguments are larger than 16777216 bytes"},
      {"POST", kAddress + "x", deep, "the call's arguments nest deeper than 128 levels"},
      {"POST", kAddress + "x", "", "the call's arguments are not valid JSON"},
      {"POST", kAddress + "x", "{\"a\":\"\xff\"}", "the call's arguments are not valid JSON"},
      {"POST", kAddress + "x", "null", "the call's arguments are not a JSON object"},
  };
  for (const auto& c : cases) {
    auto call = decodeCallRequest(c.method, c.uri, c.body);
    ASSERT_FALSE(call.ok()) << c.uri.substr(0, 80);
    EXPECT_EQ(call.error().detail, c.detail) << c.uri.substr(0, 80);
  }
}

TEST(CallRequest, BracketsInsideStringsDoNotCountAsNesting) {
  std::string text = "{\"a\":\"" + std::string(500, '[') + "\\\"\"}";
  EXPECT_TRUE(decodeCallRequest("POST", kAddress + "x", text).ok());
}

}  // namespace
