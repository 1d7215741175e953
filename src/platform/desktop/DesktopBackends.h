#pragma once
// The desktop implementations of the engine's library seams (Unicode rules, gzip, background
// work on threads) and of the headless runner's services (SQLite store, the environment,
// libcurl), installed in one call by every desktop program at start-up: the game,
// verbosa-tool, tests and benchmarks.

namespace desktop {

void InstallDesktopBackends();

}  // namespace desktop
