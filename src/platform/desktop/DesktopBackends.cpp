/*
 * Hands the engine the addresses of the shared text, gzip and background-work objects, then gives
 * the headless runner three factories for its settings store, platform and HTTP client. The
 * factories run when the runner calls them, and each returns a new object that the caller owns.
 */
#include "platform/desktop/DesktopBackends.h"

#include "engine/BackgroundWork.h"
#include "engine/Gzip.h"
#include "engine/TextBackend.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopGzip.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DesktopText.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/desktop/ThreadBackgroundWork.h"
#include "platform/headless/HeadlessRunner.h"

namespace desktop {

void InstallDesktopBackends() {
  engine::InstallTextBackend(&DesktopText::Instance());
  engine::InstallGzipCodec(&DesktopGzip::Instance());
  engine::InstallBackgroundWork(&ThreadBackgroundWork::Instance());

  headless::RunnerBackends runner;
  runner.openStore = [](const std::string& dataDir) -> std::unique_ptr<engine::SettingsStore> {
    auto sqlite = std::make_unique<SqliteSettingsStore>();
    sqlite->Open(dataDir);
    return sqlite;
  };
  runner.makePlatform = [](const headless::RunnerOptions& options, const std::string& dataDir) -> std::unique_ptr<engine::Platform> {
    auto platform = std::make_unique<DesktopPlatform>();
    // Without a language option the platform keeps reading the locale variables, since its default
    // constructor uses the process environment.
    if (!options.language.empty()) platform->SetLanguageOverride(options.language);
    platform->SetPersistentDataPath(dataDir);
    platform->SetWindowSize(options.windowWidth, options.windowHeight);
    return platform;
  };
  // The lambda captures nothing, so each call yields an independent client.
  runner.makeHttp = [] { return std::make_unique<CurlHttpClient>(); };
  headless::InstallRunnerBackends(std::move(runner));
}

}  // namespace desktop
