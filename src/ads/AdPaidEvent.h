#pragma once
// Reporting of one paid ad impression, the same for every format and network: the event's log
// line, an ad-revenue record for the attribution service, the "ad_impression" analytics event
// (without the readiness guard) and a summary line. Safe from any thread: SDKs report paid
// events on their own.

#include <string>
#include <string_view>

namespace Quillet {

struct PaidAdEvent {
  std::string_view logFormat;   // "... Received paid event. (currency: {0}, value: {1}"
  std::string_view linePrefix;  // "<Admob Firebase>[AdmobMedia][open]["
  // Second-SDK prefixes already end with the currency and its "][".
  bool prefixHasCurrency = false;
  std::string_view attributionSource;  // "admob_sdk", "applovin_max_sdk"
  std::string_view adPlatform;         // "AdmobMedia", "MaxMedia"
  std::string adSource;                // "AdmobMedia", or the serving network's name
  std::string_view format;             // "full", "video", "banner", "open"
  std::string currency;
  double value = 0.0;
};

void ReportPaidAdEvent(const PaidAdEvent& event);

// The mediation adaptor's paid events, per format ("full", "video", "banner"): the mobile ads
// SDK's in micro-units of the currency it reports, the second SDK's in USD with the name of the
// network that served the ad.
struct AdValue;
struct MediationAdInfo;
PaidAdEvent AdmobPaidEvent(std::string_view format, const AdValue& value);
PaidAdEvent MediationPaidEvent(std::string_view format, const MediationAdInfo& info);

// The app-open ad's paid event, with the value reported in micro-units of the currency.
PaidAdEvent AppOpenPaidEvent(std::string currency, long long valueMicros);

}  // namespace Quillet
