// The whole configuration record.
#pragma once

// The configuration records with the shell's defaults.
#include "shell/config/app_section.hpp"
#include "shell/config/app_settings.hpp"
#include "shell/config/build_settings.hpp"
#include "shell/config/bundle_settings.hpp"
#include "shell/config/security_config.hpp"
#include "shell/config/window_config.hpp"
