// Build tool: decodes an 8-bit RGBA PNG and writes a C++ source file that
// defines its pixels (rows top to bottom, straight alpha) as a constant array.
//
//   png_to_rgba <input.png> <output.cpp> <namespace> <symbol> <width> <height>
//
// The output defines `extern const std::array<std::uint8_t, width * height * 4> symbol`
// in the namespace. A PNG of another format or size is an error.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/png_rgba.hpp"

namespace {

struct Arguments {
  std::string input;
  std::string output;
  std::string nameSpace;
  std::string symbol;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The pixels of an 8-bit RGBA PNG of the expected size, or an error text.
std::string decode(const Arguments& args, std::vector<std::uint8_t>& pixels) {
  std::ifstream in(args.input, std::ios::binary);
  if (!in) return "cannot open";
  std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  tools::PngRgba image;
  if (std::string error = tools::decodePngRgba(png, image); !error.empty()) return error;
  if (!image.storedAsRgba) return "not an 8-bit RGBA image";
  if (image.width != args.width || image.height != args.height) {
    return "is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
           " pixels, expected " + std::to_string(args.width) + " x " + std::to_string(args.height);
  }
  pixels = std::move(image.pixels);
  return {};
}

std::string source(const Arguments& args, const std::vector<std::uint8_t>& pixels) {
  std::string type = "std::array<std::uint8_t, " + std::to_string(pixels.size()) + ">";
  std::ostringstream out;
  out << "#include <array>\n#include <cstdint>\nnamespace " << args.nameSpace << " {\n"
      << "extern const " << type << " " << args.symbol << ";\n"
      << "const " << type << " " << args.symbol << " = {\n";
  char byte[8];
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::snprintf(byte, sizeof byte, "0x%02x,", pixels[i]);
    out << byte << (i % 16 == 15 ? "\n" : "");
  }
  out << "};\n}\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: " << argv[0]
              << " <input.png> <output.cpp> <namespace> <symbol> <width> <height>\n";
    return 2;
  }
  Arguments args{argv[1],
                 argv[2],
                 argv[3],
                 argv[4],
                 static_cast<std::uint32_t>(std::stoul(argv[5])),
                 static_cast<std::uint32_t>(std::stoul(argv[6]))};
  std::vector<std::uint8_t> pixels;
  if (std::string error = decode(args, pixels); !error.empty()) {
    std::cerr << args.input << ": " << error << "\n";
    return 1;
  }
  std::filesystem::path output(args.output);
  std::filesystem::create_directories(output.parent_path());
  std::ofstream out(output, std::ios::binary);
  out << source(args, pixels);
  if (!out.flush()) {
    std::cerr << args.output << ": cannot write\n";
    return 1;
  }
  return 0;
}
