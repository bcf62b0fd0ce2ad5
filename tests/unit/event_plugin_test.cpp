#include <algorithm>

#include "shell/app/page_lifetime.hpp"
#include "tests/support/plugin_fixture.hpp"

namespace {

using nlohmann::json;
using test_support::deliveredMessage;
using test_support::deliveryOrigin;
using test_support::errorOf;

class EventPlugin : public test_support::PluginFixture {
 protected:
  json event(const std::string& command, json args, shell::backend::WindowId window = 1) {
    return call("event", command, std::move(args), window);
  }
  json listen(const std::string& name, std::uint32_t handler, shell::backend::WindowId window = 1,
              std::optional<shell::backend::PageId> page = {}) {
    return call("event", "listen", {{"event", name}, {"handler", handler}}, window, page);
  }
  json appListener(shell::backend::PageId page, const std::string& name) {
    return call("app", "register_listener", {{"event", name}}, 1, page);
  }
  json newImage(shell::backend::WindowId window, std::optional<shell::backend::PageId> page = {}) {
    return call("image", "new", {{"rgba", {1, 2, 3, 4}}, {"width", 1}, {"height", 1}}, window,
                page);
  }
};

// Whether an event reaches a window is settled from the page it shows, by the
// gate's local-origin rule, for the page's emits and the host's own alike.
TEST_F(EventPlugin, DeliversOnlyToWindowsThatShowTheApplicationsOwnPage) {
  struct Case {
    std::optional<std::string> page;
    std::optional<std::string> origin;  // the origin delivered to, or none
  };
  const Case cases[] = {
      {"http://localhost:5173/index.html?x#y", "http://localhost:5173"},
      {"tolvark://localhost/index.html", "tolvark://localhost"},
      {"tolvark://tolvark-ipc.localhost/", "tolvark://tolvark-ipc.localhost"},
      {"http://127.0.0.1:5174/", std::nullopt},
      {"http://127.0.0.1:5173/", std::nullopt},
      {"http://localhost:5174/", std::nullopt},
      {"https://localhost:5173/", std::nullopt},
      {"http://localhost.example:5173/", std::nullopt},
      {"tolvark://example/", std::nullopt},
      {"about:blank", std::nullopt},
      {"data:text/html,<p>x</p>", std::nullopt},
      {"not a url", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  ASSERT_EQ(listen("e", 1), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page.value_or("(no page yet)"));
    if (c.page) {
      record.pages[1] = *c.page;
    } else {
      record.pages.erase(1);
    }
    record.scripts.clear();
    ASSERT_EQ(event("emit", {{"event", "e"}, {"payload", 7}}), json());
    app.emit("e", "from the host");
    if (!c.origin) {
      EXPECT_TRUE(record.scripts.empty());
      continue;
    }
    ASSERT_EQ(record.scripts.size(), 2u);
    EXPECT_EQ(deliveryOrigin(record.scripts[0].second), *c.origin);
    EXPECT_EQ(deliveredMessage(record.scripts[0].second), json({{"event", "e"}, {"payload", 7}}));
    EXPECT_EQ(deliveredMessage(record.scripts[1].second),
              json({{"event", "e"}, {"payload", "from the host"}}));
  }
}

// emit_to reaches the window whose label, or whose web view's label, is the
// target, and no other.
TEST_F(EventPlugin, EmitToReachesTheWindowOrWebviewOfTheTargetLabel) {
  auto second = openWindow("second", "second-view");
  ASSERT_EQ(listen("e", 1), 1);
  ASSERT_EQ(listen("e", 1, second), 1);
  using Windows = std::vector<shell::backend::WindowId>;
  const std::pair<std::string, Windows> cases[] = {
      {"main", {1}}, {"second", {second}}, {"second-view", {second}}, {"nobody", {}}};
  for (const auto& [target, expected] : cases) {
    SCOPED_TRACE(target);
    record.scripts.clear();
    ASSERT_EQ(event("emit_to", {{"target", target}, {"event", "e"}, {"payload", 1}}), json());
    Windows reached;
    for (const auto& [window, script] : record.scripts) reached.push_back(window);
    EXPECT_EQ(reached, expected);
  }
}

// Text a page sends comes back as data: the script stays one statement.
TEST_F(EventPlugin, APayloadCannotBreakOutOfTheDeliveryScript) {
  listen("e", 1);
  std::string hostile = "\"}));alert(1);//</script>\u2028";
  event("emit", {{"event", "e"}, {"payload", hostile}});
  ASSERT_EQ(record.scripts.size(), 1u);
  const std::string& script = record.scripts[0].second;
  EXPECT_TRUE(std::ranges::all_of(script, [](char c) { return c > 0 && c < 0x7f; })) << script;
  EXPECT_EQ(deliveredMessage(script)["payload"], hostile);
}

// An ended page (a reload, a navigation, a removed frame, the window's end)
// loses what it held: its listeners and application-event listeners (and
// with them its caps) and its resources. Other pages, of its window or of
// another, keep theirs; a cap counts one page's only.
TEST_F(EventPlugin, AnEndedPageLosesWhatItHeldAndOtherPagesKeepTheirs) {
  constexpr shell::backend::PageId kTop = 1, kFrame = 7, kNext = 9;
  auto second = openWindow("second");
  for (std::uint32_t i = 0; i < 4096; ++i) ASSERT_EQ(listen("filler", i), i);
  EXPECT_EQ(errorOf(listen("e", 1)), "too many event listeners in this page");
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(appListener(kTop, "a" + std::to_string(i)), json());
  EXPECT_EQ(errorOf(appListener(kTop, "one-more")), "too many application-event listeners");
  ASSERT_EQ(listen("e", 1, 1, kFrame), 1);
  ASSERT_EQ(appListener(kFrame, "one-more"), json());
  ASSERT_EQ(listen("e", 1, second), 1);
  json top = newImage(1, kTop);
  json frame = newImage(1, kFrame);
  json theirs = newImage(second);
  ASSERT_TRUE(top.is_number() && frame.is_number() && theirs.is_number());

  shell::endPage(app, shell::CallDispatch(app).plugins(), kTop);
  event("emit", {{"event", "filler"}});
  EXPECT_TRUE(record.scripts.empty()) << "the ended page's listeners are gone";
  EXPECT_EQ(errorOf(call("resources", "close", {{"rid", top}})),
            "no open resource has the id " + top.dump());
  EXPECT_EQ(call("resources", "close", {{"rid", frame}}, 1, kFrame), json());
  EXPECT_EQ(call("resources", "close", {{"rid", theirs}}, second), json());
  EXPECT_EQ(errorOf(call("app", "remove_listener", {{"event", "a0"}}, 1, kTop)),
            "this page has no listener for the application event a0");
  EXPECT_EQ(call("app", "remove_listener", {{"event", "one-more"}}, 1, kFrame), json());

  // The page that comes next starts with nothing held and nothing counted.
  ASSERT_EQ(appListener(kNext, "a0"), json());
  ASSERT_EQ(listen("e", 2, 1, kNext), 2);
  event("emit", {{"event", "e"}});
  ASSERT_EQ(record.scripts.size(), 2u);
  EXPECT_EQ(record.scripts[0].first, 1u);
  EXPECT_EQ(test_support::deliveredPages(record.scripts[0].second), json({kFrame, kNext}));
  EXPECT_EQ(record.scripts[1].first, second);
  EXPECT_EQ(test_support::deliveredPages(record.scripts[1].second), json({second}));
}

}  // namespace
