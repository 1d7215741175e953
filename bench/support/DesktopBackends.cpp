// Linked into every benchmark program: the Unicode rules the game program installs at start-up,
// installed before main so measured code sees the same texts.
#include "engine/TextBackend.h"
#include "platform/desktop/DesktopText.h"

namespace {

[[maybe_unused]] const bool installed = [] {
  engine::InstallTextBackend(&desktop::DesktopText::Instance());
  return true;
}();

}  // namespace
