// Linked into every benchmark program: the backends (Unicode rules, gzip) the game installs at
// start-up, installed before main so measured code sees the same texts and files.
#include "platform/desktop/DesktopBackends.h"

namespace {

[[maybe_unused]] const bool installed = [] {
  desktop::InstallDesktopBackends();
  return true;
}();

}  // namespace
