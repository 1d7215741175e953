#include "ads/AdPaidEvent.h"

#include <utility>

#include "ads/AdText.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/FlurryManager.h"
#include "engine/Log.h"

namespace Quillet {

namespace {

std::string FillFormat(std::string_view format, const std::string& first, const std::string& second) {
  std::string out;
  out.reserve(format.size() + first.size() + second.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += first;
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += second;
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

void ReportPaidAdEvent(const PaidAdEvent& event) {
  const std::string value = DecimalText(event.value);
  engine::Log::Info(FillFormat(event.logFormat, event.currency, value));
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
