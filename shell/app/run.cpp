// The run operation: plugins, platform, the ready step and the loop until the end.
#include "shell/app/run.hpp"

#include <cstdio>
#include <cstdlib>

#include "shell/app/app.hpp"
#include "shell/app/app_state.hpp"
#include "shell/app/page_lifetime.hpp"
#include "shell/app/page_registry.hpp"
#include "shell/app/window_url.hpp"
#include "shell/bridge/answer_tickets.hpp"
#include "shell/bridge/answer_writers.hpp"
#include "shell/bridge/call_bridge.hpp"
#include "shell/plugins/builtin_plugins.hpp"
#include "shell/runtime/fatal.hpp"
#include "shell/scripts/scripts.hpp"

namespace shell {

namespace {

// The bridge script goes with the shell's scripts; init scripts come in order: the page bridge,
// the global scripts only when the global API is on, then each plugin's in registration order. The
// icon points into the state's context.
backend::WindowOptions windowOptions(const WindowConfig& config, const AppState& state) {
  const StartupContext& context = state.context;
  backend::WindowOptions options;
  options.config = &config;
  options.url = resolveWindowUrl(config, context.settings.build);
  if (context.defaultWindowIcon) options.icon = &*context.defaultWindowIcon;
  options.shellScripts.push_back(state.markedBridgeScript);
  options.initScripts.push_back(pageBridgeScript);
  if (context.settings.app.withGlobalApi) {
    options.initScripts.insert(options.initScripts.end(), context.globalScripts.begin(),
                               context.globalScripts.end());
  }
  for (const auto& plugin : state.plugins.all()) {
    auto scripts = plugin->pageScripts();
    options.initScripts.insert(options.initScripts.end(), scripts.begin(), scripts.end());
  }
  return options;
}

// The ready step: create the configured windows, set up the assets, then run
// the application's set-up step once.
void onReady(const AppState& state, App app, SetupCallback setup) {
  // Windows with create off are skipped; any creation failure is fatal and names the window's
  // label.
  for (const auto& config : app.context().settings.app.windows) {
    if (!config.create) continue;
    auto created = app.platform().createWindow(windowOptions(config, state));
    if (!created.ok()) {
      fail("failed to create window '" + config.label + "': " + created.error().debug());
    }
    // Registered under its label, with one web view of the same label.
    app.windows().add(created.value(), {config.label, {config.label}});
  }
  // Assets are set up once all windows exist, before the set-up callback runs.
  app.context().assets->setup(app);
  if (setup) {
    auto status = setup(app);
    if (!status.ok()) fail("the set-up step failed: " + status.error().debug());
  }
}

// The running application lives as long as the process.
std::shared_ptr<AppState> running;

// The shell's plugins, then the builder's; a name taken twice fails the run.
Status registerPlugins(PluginRegistry& registry, Builder& builder) {
  // Built-ins come first, so a builder plugin that reuses a built-in's name is the one that fails.
  std::vector<std::unique_ptr<Plugin>> plugins = builtinPlugins();
  for (auto& extra : builder.takePlugins()) plugins.push_back(std::move(extra));
  for (auto& plugin : plugins) {
    // Stops at the first duplicate; the plugins after it are destroyed with the vector.
    if (auto status = registry.add(std::move(plugin)); !status.ok()) return status;
  }
  return success();
}

// Ends a page: what it holds, and the answers kept for it.
void endOnePage(const std::shared_ptr<AppState>& state, bridge::AnswerTickets& tickets,
                backend::PageId page) {
  // The page's kept answers are dropped before endPage lets go of what the page holds.
  tickets.drop(page);
  App app(state);
  app.guard([&] { endPage(app, state->plugins, page); });
}

// Ends every page that the window shows.
void endPagesOf(const std::shared_ptr<AppState>& state, bridge::AnswerTickets& tickets,
                backend::WindowId window) {
  for (backend::PageId page : state->pages.closeAllOf(window)) endOnePage(state, tickets, page);
}

// What the platform reports, handled behind the application's guard. The
// platform that keeps these belongs to the state: they hold it weakly.
backend::Events platformEvents(const std::shared_ptr<AppState>& state,
                               const std::shared_ptr<bridge::AnswerTickets>& tickets) {
  std::weak_ptr<AppState> weak = state;
  backend::Events events;
  events.closeRequested = [weak](backend::WindowId id) {
    auto state = weak.lock();
    if (state) App(state).guard([&] { state->platform->destroyWindow(id); });
  };
  // Only registered windows get a page id.
  events.pageOpened = [weak](backend::WindowId id) -> std::optional<backend::PageId> {
    auto state = weak.lock();
    if (!state || !state->windows.contains(id)) return std::nullopt;
    return state->pages.open(id);
  };
  events.pageClosed = [weak, tickets](backend::WindowId id, backend::PageId page) {
    auto state = weak.lock();
    // close is false for a page not open in that window, so a repeated report ends nothing a
    // second time.
    if (state && state->pages.close(page, id)) endOnePage(state, *tickets, page);
  };
  events.takeAnswer = [tickets](backend::WindowId id, backend::PageId page,
                                std::string_view ticket) {
    return tickets->take(id, page, ticket);
  };
  // What the main frame showed before, in every frame, has ended.
  events.pageCommitted = [weak, tickets](backend::WindowId id) {
    if (auto state = weak.lock()) endPagesOf(state, *tickets, id);
  };
  events.destroyed = [weak, tickets](backend::WindowId id) {
    auto state = weak.lock();
    if (!state) return;
    endPagesOf(state, *tickets, id);
    // Pages end before the window is forgotten; forgetting the last window asks the loop to end.
    if (state->windows.remove(id)) state->exitRequested = true;
  };
  events.quitRequested = [weak] {
    if (auto state = weak.lock()) state->exitRequested = true;
  };
  return events;
}

}  // namespace

Status runOn(std::unique_ptr<backend::Platform> platform, Builder builder, StartupContext context) {
  auto state = std::make_shared<AppState>();
  // An error here or from init returns before the state takes the platform, with no loop started.
  if (auto status = registerPlugins(state->plugins, builder); !status.ok()) return status;
  state->commandHandler = builder.takeCommandHandler();
  auto tickets = std::make_shared<bridge::AnswerTickets>();
  // The events hold the state weakly, so the platform that the state owns does not keep the state
  // alive.
  if (auto status = platform->init(platformEvents(state, tickets)); !status.ok()) return status;

  state->platform = std::move(platform);
  state->context = std::move(context);
  App app(state);
  // The bridge's script is injected into every window, its scheme is registered and recorded, and
  // its writers are kept so they can be stopped at the end.
  bridge::CallBridge bridge = bridge::callBridge(app.weak(), tickets);
  state->markedBridgeScript = std::move(bridge.script);
  state->registeredProtocols.push_back(bridge.scheme.scheme);
  state->platform->registerScheme(std::move(bridge.scheme));
  std::shared_ptr<bridge::AnswerWriters> answers = std::move(bridge.answers);
  running = state;

  // Posted, so the windows are created on the loop's first iteration, inside the guard.
  state->platform->post([state, setup = builder.takeSetup()]() mutable {
    App app(state);
    app.guard([&] { onReady(*state, app, std::move(setup)); });
  });
  while (true) {
    state->platform->iterate();
    // A fatal error from an iteration stops and joins the writers, then is thrown out of runOn.
    if (state->pendingFatal) {
      FatalError error = std::move(*state->pendingFatal);
      state->pendingFatal.reset();
      answers->stop();
      throw error;
    }
    if (state->exitRequested) break;
  }
  // A normal end stops the writers before onExit, flushes stdout and exits with status 0, so runOn
  // does not return.
  answers->stop();
  for (const auto& plugin : state->plugins.all()) plugin->onExit(app);
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace shell
