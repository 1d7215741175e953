#include "ads/AdPaidEvent.h"

#include <utility>

#include "ads/AdText.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/FlurryManager.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace Quillet {

void ReportPaidAdEvent(const PaidAdEvent& event) {
  const std::string value = DecimalText(event.value);
  engine::Log::Info(engine::FormatText(event.logFormat, {event.currency, value}));
  AnalyticsRecorder::TrackAdRevenue(event.attributionSource, event.value, event.currency);
  FlurryManager::LogAdImpression(event.adPlatform, event.adSource, event.format, event.format, event.currency,
                                 event.value);
  std::string line(event.linePrefix);
  if (!event.prefixHasCurrency) line += event.currency + "][";
  engine::Log::Info(line + value + "]");
}

PaidAdEvent AppOpenPaidEvent(std::string currency, long long valueMicros) {
  PaidAdEvent event;
  event.logFormat = "<Admob Mediation><<OpenAds>>Received paid event. (currency: {0}, value: {1}";
  event.linePrefix = "<Admob Firebase>[AdmobMedia][open][";
  event.attributionSource = "admob_sdk";
  event.adPlatform = "AdmobMedia";
  event.adSource = "AdmobMedia";
  event.format = "open";
  event.currency = std::move(currency);
  event.value = static_cast<double>(valueMicros) / 1'000'000.0;
  return event;
}

}  // namespace Quillet
