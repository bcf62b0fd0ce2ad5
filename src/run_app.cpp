// The start-up with its real parts: the context Tolvark builds and the run on
// the platform of the backend linked into the executable. Apart from lib.cpp,
// so that code that replaces the parts links without a backend.
#include "context/build_startup_context.hpp"
#include "src/lib.hpp"

namespace tolvark {

void runApp() {
  runAppWith({[](shell::StaticAssetTable assets) { return buildStartupContext(std::move(assets)); },
              kContextThreadStackSize, shell::run});
}

}  // namespace tolvark
