// Channels that hand data from the host to one web view.
#include "shell/app/channel_table.hpp"

#include <nlohmann/json.hpp>

namespace shell {

std::optional<nlohmann::json> ChannelTable::take(ChannelId id, std::string_view webviewLabel) {
  std::lock_guard guard(lock_);
  auto it = channels_.find(id);
  if (it == channels_.end() || it->second.webviewLabel != webviewLabel) return std::nullopt;
  nlohmann::json messages = nlohmann::json::array();
  for (const auto& message : it->second.queue) messages.push_back(message.get());
  it->second.queue.clear();
  return messages;
}

}  // namespace shell
