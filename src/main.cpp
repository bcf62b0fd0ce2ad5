// The executable: the start-up on the GTK backend, which this target links.
#include "shell/runtime/fatal.hpp"
#include "shell/runtime/standard_descriptors.hpp"
#include "src/lib.hpp"

int main() {
  shell::openClosedStandardDescriptors();
  return shell::runAsThreadTop(tolvark::runApp) ? 0 : shell::kFatalExitStatus;
}
