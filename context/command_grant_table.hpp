#pragma once

#include <string_view>

#include "shell/acl/command_grant.hpp"

namespace tolvark {

// The application's grants: each granted command to the windows whose label
// matches `windowLabelPattern`, from local pages only, without scope. A
// malformed pattern is a fatal error of the calling thread.
shell::CommandGrantTable buildCommandGrantTable(std::string_view windowLabelPattern);

}  // namespace tolvark
