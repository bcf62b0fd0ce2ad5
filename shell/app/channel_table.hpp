// The channel table: ids, their web views and queued messages.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "shell/formats/json_value.hpp"

namespace shell {

using ChannelId = std::uint32_t;

// Data the host queues for a page, which the page fetches by channel id. A
// channel belongs to the web view it was opened for.
class ChannelTable {
 public:
  // Takes the queued messages, oldest first. Nothing when the channel does not
  // exist or belongs to another web view.
  std::optional<nlohmann::json> take(ChannelId id, std::string_view webviewLabel);

 private:
  struct Channel {
    std::string webviewLabel;
    std::deque<JsonValue> queue;
  };
  std::mutex lock_;
  std::map<ChannelId, Channel> channels_;
};

}  // namespace shell
