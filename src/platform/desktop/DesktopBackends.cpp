#include "platform/desktop/DesktopBackends.h"

#include "engine/BackgroundWork.h"
#include "engine/Gzip.h"
#include "engine/TextBackend.h"
#include "platform/desktop/DesktopGzip.h"
#include "platform/desktop/DesktopText.h"
#include "platform/desktop/ThreadBackgroundWork.h"

namespace desktop {

void InstallDesktopBackends() {
  engine::InstallTextBackend(&DesktopText::Instance());
  engine::InstallGzipCodec(&DesktopGzip::Instance());
  engine::InstallBackgroundWork(&ThreadBackgroundWork::Instance());
}

}  // namespace desktop
