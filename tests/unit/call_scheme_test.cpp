// The call scheme as the engine drives it: a call it refuses has its body
// left unread, whatever the body is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/bridge/bridge_mark.hpp"
#include "shell/bridge/call_request.hpp"
#include "tests/support/plugin_fixture.hpp"

namespace {

using CallScheme = test_support::PluginFixture;

// Keeps the response it is finished with.
class KeptReply final : public shell::backend::SchemeReply {
 public:
  explicit KeptReply(shell::backend::SchemeResponse& kept) : kept_(kept) {}
  void finish(shell::backend::SchemeResponse response) override { kept_ = std::move(response); }

 private:
  shell::backend::SchemeResponse& kept_;
};

TEST_F(CallScheme, ARefusedCallsBodyIsNeverRead) {
  struct Case {
    std::string origin;
    std::string mark;
    std::string refusal;
  };
  const Case cases[] = {
      // A foreign frame: the gate's refusal, even with a mark of the right form.
      {"http://127.0.0.1:5174", std::string(64, '0'), "Command plugin:app|name not allowed by ACL"},
      // The application's own page, but not through the bridge script.
      {"http://localhost:5173", "", "the call was not sent by the host's bridge script"},
      {"http://localhost:5173", std::string(64, '0'),
       "the call was not sent by the host's bridge script"},
  };
  ASSERT_EQ(record.schemes.size(), 1u);
  const auto& handler = record.schemes[0].handler;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin + " " + c.mark);
    int reads = 0;
    shell::backend::SchemeRequest request;
    request.method = "POST";
    request.uri = std::string(shell::bridge::kCallAddress) + "plugin%3Aapp%7Cname";
    request.headers = {{"Origin", c.origin}};
    if (!c.mark.empty()) {
      request.headers.emplace_back(shell::bridge::kBridgeMarkHeader, c.mark);
    }
    request.window = 1;
    request.readBody = [&](std::size_t) {
      ++reads;
      return std::string("{}");
    };
    shell::backend::SchemeResponse response;
    handler(request, std::make_unique<KeptReply>(response));
    EXPECT_EQ(response.status, 400);
    EXPECT_EQ(response.body, c.refusal);
    EXPECT_EQ(reads, 0);
  }
}

}  // namespace
