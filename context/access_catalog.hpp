#pragma once

#include "shell/acl/permission_catalog.hpp"

namespace tolvark {

// The shell's ten permission catalogues: for every command of a catalogue an
// "allow-" and a "deny-" permission, and each catalogue's default set.
shell::AccessCatalog buildAccessCatalog();

}  // namespace tolvark
