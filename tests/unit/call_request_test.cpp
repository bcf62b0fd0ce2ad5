/*
 * Checks how a call request is decoded. decodeCallAddress checks the method and the address and
 * percent-decodes the command name; decodeCallArguments checks the body's size, nesting and
 * encoding before returning it as a JSON object. Each refusal case pairs an input with the exact
 * error detail expected. The limits the messages name are 256 bytes for a command name, 16777216
 * bytes for the body and 128 levels of nesting.
 */
#include "shell/bridge/call_request.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using shell::bridge::decodeCallAddress;
using shell::bridge::decodeCallArguments;

const std::string kAddress(shell::bridge::kCallAddress);

TEST(CallRequest, DecodesTheNameAndTheArguments) {
  // %3A and %7C decode to ':' and '|', giving the plugin-style name.
  auto name = decodeCallAddress("POST", kAddress + "plugin%3Aapp%7Cversion");
  ASSERT_TRUE(name.ok()) << name.error().detail;
  EXPECT_EQ(name.value(), "plugin:app|version");
  auto args = decodeCallArguments(R"({"a":[1]})");
  ASSERT_TRUE(args.ok()) << args.error().detail;
  EXPECT_EQ(args.value(), nlohmann::json({{"a", {1}}}));
}

TEST(CallRequest, RefusesAnAddressThatFailsACheck) {
  struct Case {
    std::string method;
    std::string uri;
    std::string detail;
  };
  // The name is one byte over the limit, so it must be refused.
  const std::string longName(shell::bridge::kMaxCommandNameBytes + 1, 'a');
  const std::vector<Case> cases = {
      {"GET", kAddress + "x", "a call must be a POST request, not GET"},
      {"post", kAddress + "x", "a call must be a POST request, not post"},
      {"OPTIONS", kAddress + "x", "a call must be a POST request, not OPTIONS"},
      {"POST", "tolvark-ipc://elsewhere/x", "the call was not sent to " + kAddress},
      {"POST", kAddress, "the call names no command"},
      {"POST", kAddress + "a/b", "the call address holds more than a percent-encoded command name"},
      {"POST", kAddress + "x?y=1",
       "the call address holds more than a percent-encoded command name"},
      {"POST", kAddress + "x%2", "the command name holds a malformed percent escape"},
      {"POST", kAddress + "x%zz", "the command name holds a malformed percent escape"},
      {"POST", kAddress + "x%00", "the command name holds a character that is not printable ASCII"},
      {"POST", kAddress + "x%20y",
       "the command name holds a character that is not printable ASCII"},
      {"POST", kAddress + longName, "the command name is longer than 256 bytes"},
  };
  for (const auto& c : cases) {
    auto name = decodeCallAddress(c.method, c.uri);
    ASSERT_FALSE(name.ok()) << c.uri.substr(0, 80);
    EXPECT_EQ(name.error().detail, c.detail) << c.uri.substr(0, 80);
  }
}

TEST(CallRequest, RefusesArgumentsThatFailACheck) {
  using namespace std::string_literals;
  struct Case {
    std::string body;
    std::string detail;
  };
  // The x's alone fill the whole limit, and the wrapping bytes push the body over it.
  const std::string bigBody = "{\"a\":\"" + std::string(shell::bridge::kMaxBodyBytes, 'x') + "\"}";
  // 129 levels of nesting is one more than the 128 allowed.
  const std::string deep = std::string(129, '[') + std::string(129, ']');
  const std::vector<Case> cases = {
      {bigBody, "the call's arguments are larger than 16777216 bytes"},
      {deep, "the call's arguments nest deeper than 128 levels"},
      {"", "the call's arguments are not valid JSON"},
      {"{\"a\":\"\xff\"}", "the call's arguments are not valid JSON"},
      // The parser alone would stop at the NUL and take the object before it.
      {"{}\0garbage"s, "the call's arguments are not valid JSON"},
      {"{}\0"s, "the call's arguments are not valid JSON"},
      {"{\"a\":\"\0\"}"s, "the call's arguments are not valid JSON"},
      {"null", "the call's arguments are not a JSON object"},
  };
  for (const auto& c : cases) {
    auto args = decodeCallArguments(c.body);
    ASSERT_FALSE(args.ok()) << c.body.substr(0, 80);
    EXPECT_EQ(args.error().detail, c.detail) << c.body.substr(0, 80);
  }
}

TEST(CallRequest, BracketsInsideStringsDoNotCountAsNesting) {
  // 500 '[' characters sit inside a string, followed by an escaped quote. Depth counting must skip
  // string contents and must not take \" as the end of the string; otherwise this would count as
  // nesting far deeper than 128.
  std::string text = "{\"a\":\"" + std::string(500, '[') + "\\\"\"}";
  EXPECT_TRUE(decodeCallArguments(text).ok());
}

}  // namespace
