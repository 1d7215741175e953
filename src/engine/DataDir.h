#pragma once
// Where the desktop build keeps the player's files (the settings store, the cached
// configuration). Phones do not use this: their bridge gives the app's own persistent folder
// (Platform's data folder), which the game passes to the store instead.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Looks up one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The desktop data folder from the environment, in this order: $VERBOSA_DATA_DIR as given;
// $XDG_DATA_HOME/verbosa (only an absolute XDG_DATA_HOME counts); $HOME/.local/share/verbosa;
// %APPDATA%/verbosa where there is no HOME; else "verbosa-data" in the working folder.
// Empty variables count as unset. Creates nothing.
std::filesystem::path DataDirFromEnvironment(const EnvironmentLookup& lookup);

// DataDirFromEnvironment() over the process environment, created on first use. A folder that
// cannot be created is logged and still returned: opening the store there reports the problem.
std::filesystem::path DefaultDataDir();

}  // namespace engine
