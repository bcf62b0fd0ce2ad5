/*
 * Checks the path plugin through the plugin fixture. Text commands follow POSIX path rules, and
 * resolve falls back on the process's current directory. resolve_directory joins a relative path
 * under a named base directory, refusing absolute paths, escapes above the base and NUL bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/plugin_fixture.hpp"

namespace {

using nlohmann::json;

// Shadows the fixture's call so each test names only the command.
struct PathPlugin : test_support::PluginFixture {
  // The command's JSON result, or its error text as a JSON string under "err".
  json call(const std::string& command, json args) {
    return PluginFixture::call("path", command, std::move(args));
  }
};

TEST_F(PathPlugin, TextOperationsFollowPosixRules) {
  struct Case {
    const char* command;
    json args;
    json expected;
  };
  // Errors come back as {err: text}, so results and errors share one table. join drops a leading
  // slash from later parts ("a", "/b" gives a/b), while resolve restarts at an absolute part.
  const std::vector<Case> cases = {
      {"normalize", {{"path", "/foo/bar//baz/asdf/quux/.."}}, "/foo/bar/baz/asdf"},
      {"normalize", {{"path", ""}}, "."},
      {"normalize", {{"path", "a/../.."}}, ".."},
      {"normalize", {{"path", "/../a"}}, "/a"},
      {"normalize", {{"path", "./a/./b/"}}, "a/b/"},
      {"normalize", {{"path", "//"}}, "/"},
      {"join", {{"paths", {"/foo", "bar", "baz/asdf", "quux", ".."}}}, "/foo/bar/baz/asdf"},
      {"join", {{"paths", {"a", "/b"}}}, "a/b"},
      {"join", {{"paths", {"", ""}}}, "."},
      {"join", {{"paths", json::array()}}, "."},
      {"resolve", {{"paths", {"/foo/bar", "./baz"}}}, "/foo/bar/baz"},
      {"resolve", {{"paths", {"/foo/bar", "/tmp/file/"}}}, "/tmp/file"},
      {"resolve", {{"paths", {"/a", "b", "../../.."}}}, "/"},
      {"dirname", {{"path", "/a/b/"}}, "/a"},
      {"dirname", {{"path", "a"}}, "."},
      {"dirname", {{"path", "/a"}}, "/"},
      {"dirname", {{"path", "/"}}, "/"},
      {"dirname", {{"path", "a//b"}}, "a"},
      {"basename", {{"path", "/a/b.html"}}, "b.html"},
      {"basename", {{"path", "/a/b.html"}, {"ext", ".html"}}, "b"},
      {"basename", {{"path", ".html"}, {"ext", ".html"}}, ".html"},
      {"basename", {{"path", "/a/b//"}}, "b"},
      {"basename", {{"path", "/"}}, ""},
      {"extname", {{"path", "index.html"}}, ".html"},
      {"extname", {{"path", "index.coffee.md"}}, ".md"},
      {"extname", {{"path", "index."}}, "."},
      {"extname", {{"path", "index"}}, ""},
      {"extname", {{"path", ".index"}}, ""},
      {"extname", {{"path", "a.b/c"}}, ""},
      {"extname", {{"path", ".."}}, ""},
      {"is_absolute", {{"path", "/a"}}, true},
      {"is_absolute", {{"path", "a/b"}}, false},
      {"is_absolute", {{"path", ""}}, false},
      {"basename", json::object(), {{"err", "missing argument `path`"}}},
      {"join",
       {{"paths", {"a", 1}}},
       {{"err", "invalid argument `paths`: expected a list of strings"}}},
      {"rename", {{"path", "a"}}, {{"err", "Command rename not found"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call(c.command, c.args), c.expected) << c.command << " " << c.args.dump();
  }
}

TEST_F(PathPlugin, RelativePartsResolveFromTheCurrentDirectory) {
  // Relative parts resolve from the current directory, and no parts at all gives that directory
  // itself.
  std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(call("resolve", {{"paths", {"x", "y"}}}), cwd + "/x/y");
  EXPECT_EQ(call("resolve", {{"paths", json::array()}}), cwd);
}

TEST_F(PathPlugin, DirectoriesResolveBelowTheirBase) {
  // The app's identifier is the last folder of app_config and app_log, and log files go into logs
  // below it.
  const std::string identifier = app.context().settings.identifier;
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(call("resolve_directory", {{"directory", "home"}}), home);
  EXPECT_EQ(call("resolve_directory", {{"directory", "home"}, {"path", "a/./b"}}),
            std::string(home) + "/a/b");

  json config = call("resolve_directory", {{"directory", "app_config"}});
  ASSERT_TRUE(config.is_string()) << config;
  EXPECT_TRUE(config.get<std::string>().ends_with("/" + identifier)) << config;
  json log = call("resolve_directory", {{"directory", "app_log"}, {"path", "today.log"}});
  ASSERT_TRUE(log.is_string()) << log;
  EXPECT_TRUE(log.get<std::string>().ends_with("/" + identifier + "/logs/today.log")) << log;

  const json outside = {{"err", "path must be relative and stay inside the directory"}};
  // Each path would leave app_data, either by being absolute or by climbing above the base, and
  // each gets the same refusal.
  for (const char* path : {"/etc/passwd", "..", "a/../../b", "../"}) {
    EXPECT_EQ(call("resolve_directory", {{"directory", "app_data"}, {"path", path}}), outside)
        << path;
  }
  // The explicit length keeps the embedded NUL. This path also climbs out, yet the NUL error is
  // the one returned.
  EXPECT_EQ(
      call("resolve_directory", {{"directory", "app_data"}, {"path", std::string("a\0/../..", 8)}}),
      json({{"err", "path holds a NUL byte"}}));
  // Directory names are matched case-sensitively.
  EXPECT_EQ(call("resolve_directory", {{"directory", "Home"}}),
            json({{"err", "unknown directory: Home"}}));
}

}  // namespace
