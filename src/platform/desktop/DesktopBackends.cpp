#include "platform/desktop/DesktopBackends.h"

#include "engine/Gzip.h"
#include "engine/TextBackend.h"
#include "platform/desktop/DesktopGzip.h"
#include "platform/desktop/DesktopText.h"

namespace desktop {

void InstallDesktopBackends() {
  engine::InstallTextBackend(&DesktopText::Instance());
  engine::InstallGzipCodec(&DesktopGzip::Instance());
}

}  // namespace desktop
