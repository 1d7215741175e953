#pragma once
// The desktop implementations of the engine's library seams (Unicode rules, gzip, background
// work on threads), installed in one call by every desktop program at start-up: the game,
// verbosa-tool, tests and benchmarks.

namespace desktop {

void InstallDesktopBackends();

}  // namespace desktop
