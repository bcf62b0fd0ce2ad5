// Making sure descriptors 0 to 2 are open.
#pragma once

namespace shell {

// Opens each of the standard descriptors 0, 1 and 2 that is closed on
// /dev/null (0 for reading, 1 and 2 for writing), so that a descriptor the
// process opens later (the display connection) never takes its number and a
// report written to standard error is dropped instead of landing there.
// Call it first thing in main, before anything opens a file.
void openClosedStandardDescriptors();

}  // namespace shell
