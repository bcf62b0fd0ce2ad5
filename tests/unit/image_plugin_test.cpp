/*
 * Tests the image plugin through the fixture's `call`, with `image()` routing each command to the
 * "image" plugin. Each test gets a scratch directory that SetUp creates and TearDown deletes, and
 * `write()` drops bytes into it and returns the file's absolute path. Images are created from raw
 * RGBA, from PNG bytes or from a PNG file, and each gets an id that `size` and `rgba` read back.
 * Once the id is closed through the "resources" plugin, every command refuses it.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/plugin_fixture.hpp"
#include "tests/support/png_writer.hpp"

namespace {

using nlohmann::json;
using test_support::errorOf;

class ImagePlugin : public test_support::PluginFixture {
 protected:
  void SetUp() override {
    PluginFixture::SetUp();
    // The process id keeps parallel test processes apart; tests within one process reuse the name,
    // which is safe only because TearDown removes the directory each time.
    dir = std::filesystem::temp_directory_path() /
          ("tolvark-image-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  // remove_all also takes the FIFO and the text file that ReadsTheNamedPngFileOnly leaves inside
  // the directory.
  void TearDown() override { std::filesystem::remove_all(dir); }

  json image(const std::string& command, json args) {
    return call("image", command, std::move(args));
  }

  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream is flushed and closed at the end of this full expression, so the file
    // is complete before its path is returned.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return (dir / name).string();
  }

  std::filesystem::path dir;
};

// Colour type 2 is PNG truecolour without alpha, so the two pixels (1,2,3) and (4,5,6) must decode
// with an added alpha of 255, which gives kOpaqueRgba.
std::vector<std::uint8_t> opaquePng() {
  return test_support::writePng(
      {.width = 2, .height = 1, .colourType = 2, .rows = {{1, 2, 3, 4, 5, 6}}});
}
const json kOpaqueRgba = {1, 2, 3, 255, 4, 5, 6, 255};

TEST_F(ImagePlugin, RgbaInSizeAndBytesOut) {
  // 12 bytes are 3 x 1 pixels of 4 bytes each; alpha values below 255 must come back unchanged.
  json rgba = {0, 1, 2, 3, 250, 251, 252, 253, 9, 8, 7, 6};
  json rid = image("new", {{"rgba", rgba}, {"width", 3}, {"height", 1}});
  ASSERT_TRUE(rid.is_number_unsigned()) << rid;
  EXPECT_EQ(image("size", {{"rid", rid}}), json({{"width", 3}, {"height", 1}}));
  EXPECT_EQ(image("rgba", {{"rid", rid}}), rgba);
  json other = image("new", {{"rgba", {1, 2, 3, 4}}, {"width", 1}, {"height", 1}});
  EXPECT_NE(other, rid) << "each image has an id of its own";
}

TEST_F(ImagePlugin, RefusesBadRgbaArguments) {
  const std::string notBytes =
      "invalid argument `rgba`: expected a list of bytes, whole numbers from 0 to 255";
  struct Case {
    json args;
    std::string error;
  };
  // 65536 x 16384 x 4 bytes is exactly 2^32, which wraps to zero in 32 bits, yet the error must
  // name the size limit. 4096 x 1024 is 4,194,304 pixels, no more than 2048 x 2048, but it is
  // still refused, so the limit applies to each side rather than to the pixel count.
  for (const Case& c : std::vector<Case>{
           {{{"rgba", {1, 2, 3}}, {"width", 1}, {"height", 1}},
            "3 bytes of RGBA data do not make a 1 x 1 image, which needs 4 bytes"},
           {{{"rgba", json::array()}, {"width", 65536}, {"height", 16384}},
            "a 65536 x 16384 image is over the limit of 2048 x 2048 pixels"},
           {{{"rgba", json::array()}, {"width", 4096}, {"height", 1024}},
            "a 4096 x 1024 image is over the limit of 2048 x 2048 pixels"},
           {{{"rgba", {1, 2, 3, 256}}, {"width", 1}, {"height", 1}}, notBytes},
           {{{"rgba", {1, 2, 3, -1}}, {"width", 1}, {"height", 1}}, notBytes},
           {{{"rgba", {1, 2, 3, 1.5}}, {"width", 1}, {"height", 1}}, notBytes},
           {{{"rgba", "AAAA"}, {"width", 1}, {"height", 1}}, notBytes},
           {{{"rgba", {1, 2, 3, 4}}, {"width", -1}, {"height", 1}},
            "invalid argument `width`: expected a whole number"},
           {{{"rgba", {1, 2, 3, 4}}, {"width", 1}}, "missing argument `height`"},
       }) {
    // The dumped arguments in the failure message identify the failing case.
    EXPECT_EQ(errorOf(image("new", c.args)), c.error) << c.args.dump();
  }
}

TEST_F(ImagePlugin, DecodesPngBytesAndRefusesBrokenOnes) {
  auto png = opaquePng();
  json rid = image("from_bytes", {{"bytes", png}});
  ASSERT_TRUE(rid.is_number_unsigned()) << rid;
  EXPECT_EQ(image("rgba", {{"rid", rid}}), kOpaqueRgba);

  auto truncated = png;
  // Cutting the last 20 bytes keeps the signature intact, so the decoder must report a malformed
  // PNG; three bytes are too short even for the signature.
  truncated.resize(png.size() - 20);
  EXPECT_TRUE(errorOf(image("from_bytes", {{"bytes", truncated}})).starts_with("malformed PNG: "));
  EXPECT_EQ(errorOf(image("from_bytes", {{"bytes", {1, 2, 3}}})),
            "not a PNG file: the signature is missing");
}

TEST_F(ImagePlugin, ReadsTheNamedPngFileOnly) {
  std::string file = write("dot.png", opaquePng());
  json rid = image("from_path", {{"path", file}});
  ASSERT_TRUE(rid.is_number_unsigned()) << rid;
  EXPECT_EQ(image("rgba", {{"rid", rid}}), kOpaqueRgba);

  // Opening a FIFO for reading blocks until a writer appears, so this case hangs unless the path
  // is rejected as not a regular file before it is opened.
  std::string fifo = (dir / "pipe.png").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string notPng = write("text.png", {'h', 'i'});
  struct Case {
    std::string path;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {dir.string(), "cannot read " + dir.string() + ": it is not a regular file"},
           {fifo, "cannot read " + fifo + ": it is not a regular file"},  // and does not block
           {(dir / "missing.png").string(),
            "cannot read " + (dir / "missing.png").string() + ": No such file or directory"},
           {"dot.png", "cannot read dot.png: the path is not absolute"},
           {"", "cannot read : the path is not absolute"},
           {file + std::string(1, '\0') + "x", "cannot read the path: it holds a NUL byte"},
           {notPng, "not a PNG file: the signature is missing"},
       }) {
    EXPECT_EQ(errorOf(image("from_path", {{"path", c.path}})), c.error) << c.path;
  }
}

TEST_F(ImagePlugin, AClosedOrUnknownIdIsAnErrorEverywhere) {
  json rid = image("new", {{"rgba", {1, 2, 3, 4}}, {"width", 1}, {"height", 1}});
  ASSERT_TRUE(rid.is_number_unsigned());
  // A close through the "resources" plugin returns JSON null and frees the id for every image
  // command.
  EXPECT_EQ(call("resources", "close", {{"rid", rid}}), json());
  const std::string gone = "no open image has the resource id " + rid.dump();
  EXPECT_EQ(errorOf(image("size", {{"rid", rid}})), gone);
  EXPECT_EQ(errorOf(image("rgba", {{"rid", rid}})), gone);
  EXPECT_EQ(errorOf(call("resources", "close", {{"rid", rid}})),
            "no open resource has the id " + rid.dump());
  EXPECT_EQ(errorOf(image("size", {{"rid", 4000000}})),
            "no open image has the resource id 4000000");

  // An id of another kind of resource is not an image.
  json menu = call("menu", "new", {{"kind", "menu"}});
  EXPECT_EQ(errorOf(image("size", {{"rid", menu["rid"]}})),
            "no open image has the resource id " + menu["rid"].dump());
}

}  // namespace
