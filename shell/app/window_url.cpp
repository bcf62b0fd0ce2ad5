// Resolving the address a window opens.
#include "shell/app/window_url.hpp"

namespace shell {

std::string resolveWindowUrl(const WindowConfig& window, const BuildSettings& build) {
  if (const auto* full = std::get_if<Url>(&window.url)) return full->text();
  // E.g. the path "/index.html" loses its leading slashes and becomes empty, giving
  // kAppProtocolOrigin plus "/" when there is no dev URL; "views/a.html" with a dev URL path
  // "/app" gives the path "/app/views/a.html".
  std::string page = std::get<std::filesystem::path>(window.url).generic_string();
  while (!page.empty() && page.front() == '/') page.erase(0, 1);
  if (page == "index.html") page.clear();
  if (build.devUrl) {
    Url url = *build.devUrl;
    if (url.path.empty() || url.path.back() != '/') url.path += '/';
    url.path += page;
    return url.text();
  }
  return std::string(kAppProtocolOrigin) + "/" + page;
}

}  // namespace shell
