#include "shell/fatal.hpp"
#include "src/lib.hpp"

int main() { return shell::runAsThreadTop(tolvark::runApp) ? 0 : shell::kFatalExitStatus; }
