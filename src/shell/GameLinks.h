#pragma once
// The one place where the class-wide link slots get their targets: the parts below the shell
// call the parts above them through these slots (ShellLinks, ServiceLinks, BoardLinks, ...), and
// the shell is the library that sees them all. Each filled slot finds its target when called, so
// the wiring can run before the main scene exists; without its target a slot does nothing (or
// answers false, 0, nullptr). docs/ARCHITECTURE.md lists every slot with who fills and who calls it.

namespace Quillet {

// Fills every slot the game uses. Runs at start-up and again when the main scene is built.
void WireGameLinks();

}  // namespace Quillet
