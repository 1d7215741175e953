/*
 * Sends analytics events through AnalyticsRecorder by three routes that differ in what they wait
 * for. CheckDependencies fetches a status and hands it to OnDependencyAnswer, which opens the
 * shared firebase_inited flag; until then FirebaseLogEvent drops what it is given.
 * ReportLevelCompleted uses that guarded route for its event but tracks a milestone token
 * directly, and LogAdImpression also goes straight to the recorder.
 */
#include "analytics/FlurryManager.h"

#include <string>

#include "analytics/AnalyticsRecorder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace Quillet {

void FlurryManager::FirebaseLogEvent(std::string_view eventname, std::string_view keyname,
                                     std::string_view valuename) {
  if (!firebase_inited) {
    engine::Log::Info("[Firebase]logevent but not inited");
    return;
  }
  AnalyticsRecorder::LogEvent(eventname, {{std::string(keyname), std::string(valuename)}});
  engine::Log::Info("[Firebase] <" + std::string(eventname) + "> { " + std::string(keyname) + ":" +
                    std::string(valuename) + " }");
}

void FlurryManager::CheckDependencies(engine::MainThreadQueue* queue) {
  // An explicit queue wins over the running engine's; if the pointer is still null after this
  // line, the answer is handled inside this call, so firebase_inited may already be set on return.
  if (queue == nullptr && engine::Engine::Current() != nullptr) queue = &engine::Engine::Current()->GetMainThreadQueue();
  std::string status = AnalyticsRecorder::CheckDependencies();
  if (queue == nullptr) {
    OnDependencyAnswer(status);
    return;
  }
  // The status is moved into the closure because a queued call can outlive this function's locals.
  queue->Post([status = std::move(status)] { OnDependencyAnswer(status); });
}

void FlurryManager::OnDependencyAnswer(std::string_view status) {
  if (status == "Available") {
    firebase_inited = true;
    engine::Log::Info("[Firebase]check init true");
    return;
  }
  engine::Log::Info("[Firebase]check init false");
  engine::Log::Error("Could not resolve all Firebase dependencies: " + std::string(status));
}

void FlurryManager::ReportLevelCompleted(int lastUnlockLevel) {
  FirebaseLogEvent("levels", "type", std::to_string(lastUnlockLevel));
  // Only a real token (longer than 3 characters) is tracked, so other levels send nothing.
  const std::string token = MilestoneToken(lastUnlockLevel);
  if (token.size() > 3) AnalyticsRecorder::TrackEvent(token);
}

std::string FlurryManager::MilestoneToken(int level) {
  // The two arrays are paired by index, so they must keep the same order: level 50 sits at index 3
  // and yields milestoneTokens[3], "qv50lv".
  for (size_t i = 0; i < kMilestoneLevels.size(); ++i) {
    if (kMilestoneLevels[i] == level) return milestoneTokens[i];
  }
  return {};
}

void FlurryManager::LogAdImpression(std::string_view adPlatform, std::string_view adSource,
                                    std::string_view adUnitName, std::string_view adFormat,
                                    std::string_view currency, double value) {
  AnalyticsRecorder::LogEvent("ad_impression", {{"ad_platform", std::string(adPlatform)},
                                                {"ad_source", std::string(adSource)},
                                                {"ad_unit_name", std::string(adUnitName)},
                                                {"ad_format", std::string(adFormat)},
                                                {"currency", std::string(currency)},
                                                {"value", value}});
}

}  // namespace Quillet
