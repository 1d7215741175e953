/*
 * Turns a paid-impression notice from either SDK into one common record, then sends that record to
 * the log, the attribution service and analytics. The three builder functions fill the record with
 * fixed texts per network and format and bring the amount to whole currency units. The reporting
 * function treats their results alike and keeps no state between calls.
 */
#include "ads/AdPaidEvent.h"

#include <utility>

#include "ads/AdSdk.h"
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
  // The summary names the currency once. A mobile ads prefix ends in "[full][", so EUR and 0.5
  // give "[full][EUR][0.5]"; a prefix that already ends in "[USD][" gets only the value.
  if (!event.prefixHasCurrency) line += event.currency + "][";
  engine::Log::Info(line + value + "]");
}

PaidAdEvent AdmobPaidEvent(std::string_view format, const AdValue& value) {
  PaidAdEvent event;
  if (format == "full") {
    event.logFormat = "<Admob Mediation><<AdmobFullAds>>Received paid event. (currency: {0}, value: {1}";
    event.linePrefix = "<Admob Firebase>[AdmobMedia][full][";
  } else if (format == "video") {
    event.logFormat = "<Admob Mediation><<AdmobVideoAds>>Received paid event. (currency: {0}, value: {1}";
    event.linePrefix = "<Admob Firebase>[AdmobMedia][video][";
  } else {
    // A format other than "full" and "video" is logged as a banner.
    event.logFormat = "<Admob Mediation><<AdmobBanneroAds>>Received paid event. (currency: {0}, value: {1}";
    event.linePrefix = "<Admob Firebase>[AdmobMedia][banner][";
  }
  event.attributionSource = "admob_sdk";
  event.adPlatform = "AdmobMedia";
  event.adSource = "AdmobMedia";
  // The record keeps a view, not a copy, so the text passed as format must outlive the event.
  event.format = format;
  event.currency = value.currency;
  // Dividing as doubles keeps small amounts: 2,500 micro-units become 0.0025, where whole-number
  // division would give 0.
  event.value = static_cast<double>(value.valueMicros) / 1'000'000.0;
  return event;
}

PaidAdEvent MediationPaidEvent(std::string_view format, const MediationAdInfo& info) {
  PaidAdEvent event;
  if (format == "full") {
    event.logFormat = "<Admob Mediation><<MaxFullAds>>Received paid event. (currency: {0}, value: {1}";
    event.linePrefix = "<Admob Firebase>[MaxMedia][full][USD][";
  } else if (format == "video") {
    event.logFormat = "<Admob Mediation><<MaxVideoAds>>Received paid event. (currency: {0}, value: {1}";
    event.linePrefix = "<Admob Firebase>[MaxMedia][video][USD][";
  } else {
    event.logFormat = "<Admob Mediation><<MaxBannerAds>>Received paid event. (currency: {0}, value: {1}";
    event.linePrefix = "<Admob Firebase>[MaxMedia][banner][USD][";
  }
  // The prefixes above already contain "[USD][", matching the dollar revenue this SDK reports, so
  // the currency must not be added again.
  event.prefixHasCurrency = true;
  event.attributionSource = "applovin_max_sdk";
  event.adPlatform = "MaxMedia";
  event.adSource = info.networkName;
  event.format = format;
  event.currency = "USD";
  event.value = info.revenue;
  return event;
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
