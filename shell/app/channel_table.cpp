// Channels that hand data from the host to one web view.
#include "shell/app/channel_table.hpp"

namespace shell {

ChannelId ChannelTable::open(std::string webviewLabel) {
  std::lock_guard guard(lock_);
  ChannelId id = nextId_++;
  channels_.emplace(id, Channel{std::move(webviewLabel), {}});
  return id;
}

bool ChannelTable::send(ChannelId id, nlohmann::json message) {
  std::lock_guard guard(lock_);
  auto it = channels_.find(id);
  if (it == channels_.end()) return false;
  it->second.queue.push_back(std::move(message));
  return true;
}

std::optional<nlohmann::json> ChannelTable::take(ChannelId id, std::string_view webviewLabel) {
  std::lock_guard guard(lock_);
  auto it = channels_.find(id);
  if (it == channels_.end() || it->second.webviewLabel != webviewLabel) return std::nullopt;
  nlohmann::json messages = nlohmann::json::array();
  for (auto& message : it->second.queue) messages.push_back(std::move(message));
  it->second.queue.clear();
  return messages;
}

}  // namespace shell
