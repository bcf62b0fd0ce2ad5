#pragma once

// Placeholder until the access-control model lands.
namespace shell {
class AccessGate {};
}  // namespace shell
