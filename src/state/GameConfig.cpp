/*
 * Loads the game's configuration from a JSON document and keeps a downloaded copy for later use.
 * TryFetchConfigFileOnline starts a download and a timeout; the one that ends first runs the
 * callback, which for TryFetchConfigFileWithInit is Init. A download is only written to the cache;
 * Init then reads the cache or the packaged default and applies it through ApplyDocumentText,
 * where CheckNumbers replaces bad numbers before the fields are filled. The routine, the timeout
 * and the teardown share request_, and alive_ tells a late server pull whether the object still
 * exists.
 */
#include "state/GameConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "state/GameData.h"
#include "state/GUITypedStore.h"
#include "engine/Resources.h"

namespace Quillet {
namespace {

using Json = nlohmann::json;

// Readers that never throw: a missing key or a value of the wrong kind reads as 0 or empty,
// so a hand-edited document cannot stop the game from starting.
const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  // The pointer leads into `object` itself, so it holds only until that value is replaced or
  // destroyed.
  return it == object.end() ? nullptr : &*it;
}

// A key whose value is null or of the wrong kind still counts as present.
bool Has(const Json& object, std::string_view key) { return Member(object, key) != nullptr; }

double Number(const Json& object, std::string_view key) {
  const Json* value = Member(object, key);
  return value != nullptr && value->is_number() ? value->get<double>() : 0.0;
}

// Numbers beyond what the field holds stop at its ends rather than wrapping or overflowing.
float Float(const Json& object, std::string_view key) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // The clamp comes before the cast because converting a double outside float's range is
  // undefined; 1e300 becomes the largest float.
  return static_cast<float>(std::clamp(Number(object, key), -kMax, kMax));
}

int IntOf(const Json& value) {
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  // Unsigned must be tested first, since is_number_integer is true for unsigned values as well and
  // a huge one read as int64_t would turn negative. 4294967296 stops at 2147483647.
  if (value.is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(value.get<uint64_t>(), kMax));
  if (value.is_number_integer()) return static_cast<int>(std::clamp<int64_t>(value.get<int64_t>(), kMin, kMax));
  if (value.is_number()) {
    // The cast cuts a fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::clamp(value.get<double>(), static_cast<double>(kMin), static_cast<double>(kMax)));
  }
  return 0;
}

int Int(const Json& object, std::string_view key) {
  const Json* value = Member(object, key);
  return value != nullptr ? IntOf(*value) : 0;
}

std::string Text(const Json& object, std::string_view key) {
  const Json* value = Member(object, key);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

std::vector<int> Ints(const Json& object, std::string_view key) {
  std::vector<int> out;
  const Json* value = Member(object, key);
  if (value == nullptr || !value->is_array()) return out;
  // An entry that is not a number becomes 0 and is not left out, so the entries after it keep
  // their positions.
  for (const Json& item : *value) out.push_back(IntOf(item));
  return out;
}

const Json& ArrayOrEmpty(const Json& object, std::string_view key) {
  // Static because a reference to it is returned and must outlive the call.
  static const Json empty = Json::array();
  const Json* value = Member(object, key);
  return value != nullptr && value->is_array() ? *value : empty;
}

int ParseIntOrZero(std::string_view piece) {
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The whole piece must be used up: "12a" gives 0, and so does a number too large for an int.
  return error == std::errc() && end == piece.data() + piece.size() ? value : 0;
}

// "12,x,15" -> 12, 0, 15. An empty text lists no versions.
std::vector<int> SplitVersions(std::string_view text) {
  std::vector<int> out;
  if (text.empty()) return out;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // A comma at the end yields one more, empty piece: "12," gives 12, 0.
    out.push_back(ParseIntOrZero(text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                   : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

std::optional<Json> ParseObject(std::string_view text) {
  // With exceptions off, a syntax error comes back as a discarded value. Valid JSON that is not an
  // object, such as a bare list, is refused as well.
  Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  return document;
}

// The range each configuration number must lie in (whole numbers for the int fields). A number
// outside it, or a value that is not a number at all, is not applied: the packaged default's
// value stands in for it, and the log says so. A missing key still reads as 0.
struct NumberRule {
  std::string_view key;    // a key of the document, or of its objects or array items
  std::string_view owner;  // "" top level; else the object, or the array of items, holding it
  bool items;              // owner is an array: every item (or, with an empty key, every entry)
  double min;
  double max;
  bool whole;
};

constexpr double kCoins = 1e6;      // no price or reward of the game comes near it
constexpr double kCount = 1e9;      // levels, seconds, weights
constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();

constexpr NumberRule kNumberRules[] = {
    {"hint_coins", "", false, 0, kCoins, false},
    {"bonus_coins", "", false, 0, kCoins, false},
    {"star_coins", "", false, 0, kCoins, false},
    {"video_reward_coins", "", false, 0, kCoins, false},
    {"chapter_reward_coins", "", false, 0, kCoins, false},
    {"init_coins", "", false, 0, kCoins, false},
    {"sync_every_x", "", false, 0, kCount, true},  // 0 (or missing): the sync's own cadence
    {"", "brilliance_number", true, 0, kCoins, true},
    {"", "review_level", true, 1, kIntMax, true},
    {"count", "daily_reward", true, 0, kCoins, true},  // coins, or minutes of half price
    {"prob", "daily_reward", true, 0, kCount, false},
    {"after_level", "full_ads", false, 0, kCount, true},
    {"time_restrict", "full_ads", false, 0, kCount, true},
    {"every_level", "full_ads", false, 0, kCount, true},
    {"after_level_every_one", "full_ads", false, 0, kCount, true},
    {"after_level", "banner_ads", false, 0, kCount, true},
    {"after_day", "notification", true, 0, 3650, true},
    {"update_type", "", false, 0, kCount, true},
    {"update_times", "", false, 0, kCount, true},
    // Any whole number: values other than the known moments mean "never".
    {"interad_delay", "", false, kIntMin, kIntMax, true},
    {"admob_banner_first", "", false, kIntMin, kIntMax, true},
    {"admob_full_first", "", false, kIntMin, kIntMax, true},
    {"admob_reward_first", "", false, kIntMin, kIntMax, true},
};

bool InRange(const Json& value, const NumberRule& rule) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < rule.min || number > rule.max) return false;
  // Whole is judged by value and not by spelling: 3.0 passes a whole-number rule, 3.5 does not.
  // Both ends of the range are allowed.
  return !rule.whole || std::trunc(number) == number || value.is_number_integer();
}

std::string RuleName(const NumberRule& rule) {
  if (rule.owner.empty()) return std::string(rule.key);
  if (rule.key.empty()) return std::string(rule.owner) + "[]";
  return std::string(rule.owner) + (rule.items ? "[]." : ".") + std::string(rule.key);
}

// Puts the packaged value (or nothing, when the packaged document has none) where the fetched
// one broke its rule. An array with one bad item is taken whole from the packaged document.
void KeepPackagedValue(Json& doc, const Json* packaged, const NumberRule& rule, const Json& bad) {
  // What gets replaced or erased sits under one top-level key: the rule's own key, or the object
  // or array that owns it.
  const std::string_view top = rule.owner.empty() ? rule.key : rule.owner;
  const Json* fallback = packaged != nullptr ? Member(*packaged, top) : nullptr;
  std::string kept = "nothing (reads as 0)";
  if (!rule.items && !rule.owner.empty()) {
    // One field of an object: only that field goes back to the packaged value.
    const Json* field = fallback != nullptr ? Member(*fallback, rule.key) : nullptr;
    if (field != nullptr) {
      doc[std::string(top)][std::string(rule.key)] = *field;
      kept = field->dump();
    } else {
      doc[std::string(top)].erase(std::string(rule.key));
    }
  } else if (fallback != nullptr) {
    doc[std::string(top)] = *fallback;
    kept = rule.items ? "the packaged list" : fallback->dump();
  } else {
    // With the key gone, a number reads as 0 and a list as empty when the fields are filled.
    doc.erase(std::string(top));
  }
  engine::Log::Error("GameConfig: \"" + RuleName(rule) + "\" = " + engine::LogExcerpt(bad.dump(), 40) +
                     " is outside its range; keeping " + kept + " from the packaged default");
}

void CheckNumbers(Json& doc, const Json* packaged) {
  for (const NumberRule& rule : kNumberRules) {
    // The owner is looked up again for each rule because an earlier rule may have replaced it: a
    // bad count swaps the whole daily_reward list, and the prob rule then checks the packaged one.
    const Json* owner = rule.owner.empty() ? &doc : Member(doc, rule.owner);
    if (owner == nullptr) continue;
    if (!rule.items) {
      const Json* value = Member(*owner, rule.key);
      if (value != nullptr && !InRange(*value, rule)) KeepPackagedValue(doc, packaged, rule, *value);
      continue;
    }
    if (!owner->is_array()) continue;
    for (const Json& item : *owner) {
      const Json* value = rule.key.empty() ? &item : Member(item, rule.key);
      // An item without the key breaks no rule; its field later reads as 0.
      if (value == nullptr || InRange(*value, rule)) continue;
      const Json bad = *value;  // the array is about to be replaced
      KeepPackagedValue(doc, packaged, rule, bad);
      // The array being walked has just been replaced or erased, so the loop must not take another
      // step. One bad item settles the whole list anyway.
      break;
    }
  }
}

// A function-local static is built on first use, so the hook can be set at any point of start-up.
// It is shared by every GameConfig.
GameConfig::ServerPull& PullHook() {
  static GameConfig::ServerPull pull;
  return pull;
}

}  // namespace

// These class-wide values are the defaults of GameConfigSettings until a GameConfig is constructed
// with its own settings.
std::string GameConfig::privacy_policy_url = GameConfigSettings{}.privacyPolicyUrl;
std::string GameConfig::support_email = GameConfigSettings{}.supportEmail;
std::string GameConfig::store_web_details_url = GameConfigSettings{}.storeWebDetailsUrl;
std::string GameConfig::application_id = GameConfigSettings{}.applicationId;
int GameConfig::LaunchHour = 0;
float GameConfig::grid_alpha = 0.8f;
float GameConfig::canvas_w = 1080.0f;
float GameConfig::canvas_h = 1920.0f;

// The hook is read when the fetch starts, so it must be installed before TryFetchConfigFileOnline
// runs. An empty function removes it.
void GameConfig::SetServerPull(ServerPull pull) { PullHook() = std::move(pull); }

// Returns the base in the form ConfigUrl can append to, without trailing slashes, or an empty text
// when the base is empty or refused. DownloadRoutine sends no request for an empty base, so a
// refused address leaves the game on its stored configuration.
std::string GameConfig::CheckedServerBase(std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  if (base.empty()) return {};
  const auto refuse = [&](std::string_view why) {
    engine::Log::Error("GameConfig: game server address refused (" + std::string(why) + "): " +
                       engine::LogExcerpt(base));
    return std::string();
  };
  // ConfigUrl appends its path to this text as it is, so a '?' or '#' here would make that path
  // part of a query or fragment.
  for (const char c : base) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == '\\' || c == 0x7F) {
      return refuse("it must be a plain base address");
    }
  }
  std::string lower(base);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool https = lower.starts_with("https://");
  if (!https && !lower.starts_with("http://")) return refuse("not an https address");
  const size_t hostStart = https ? 8 : 7;
  const std::string_view rest = std::string_view(lower).substr(hostStart);
  // Without a '/', find gives npos and substr takes the whole rest.
  const std::string_view authority = rest.substr(0, rest.find('/'));
  // "http://127.0.0.1:1@elsewhere" names the host after the "@": no user info at all.
  if (authority.find('@') != std::string_view::npos) return refuse("it must not carry a user name");
  std::string_view host = authority;
  std::string_view port;
  // A bracketed IPv6 host holds colons of its own, so it is cut at the bracket before the colon
  // split below could break it. The brackets stay on the host, which the comparison with "[::1]"
  // relies on.
  if (host.starts_with('[')) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return refuse("no host");
    port = host.substr(close + 1);
    host = host.substr(0, close + 1);
  } else if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  if (host.empty() || host == "[]") return refuse("no host");
  if (!port.empty()) {
    int number = 0;
    const auto digits = port.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The port still carries its colon: ":8080" gives 8080, while a lone ":" or ":65536" is
    // refused. After a bracketed host, text that does not begin with a colon is refused here too.
    if (!port.starts_with(':') || digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        number < 1 || number > 65535) {
      return refuse("bad port");
    }
  }
  // The host was lower-cased above, so "LOCALHOST" matches; other spellings of the local machine
  // are refused.
  if (!https && host != "127.0.0.1" && host != "localhost" && host != "[::1]") {
    return refuse("plain http is only for this machine");
  }
  // The scheme and host as written in lower case; the path as given.
  return lower.substr(0, hostStart + authority.size()) + std::string(base.substr(hostStart + authority.size()));
}

GameConfig::GameConfig(GameConfigSettings settings) : settings_(std::move(settings)) {
  // Checked before anything reads it, so ConfigUrl and DownloadRoutine see either an accepted base
  // or an empty one.
  settings_.serverBase = CheckedServerBase(settings_.serverBase);
  // The class-wide copies are overwritten by each construction, so the last GameConfig built
  // decides them.
  privacy_policy_url = settings_.privacyPolicyUrl;
  support_email = settings_.supportEmail;
  store_web_details_url = settings_.storeWebDetailsUrl;
  application_id = settings_.applicationId;
  ResetToStartValues();
}

// alive_ is shared with the callback handed to the server pull. Clearing what it points to makes a
// late answer do nothing, where it would otherwise reach a destroyed object.
GameConfig::~GameConfig() {
  if (request_) request_->Abort();
  *alive_ = nullptr;
}

// The six high_ ids last only until a document is applied, since ApplyDocumentText writes all of
// them. update_package stays the game's own id unless a document names another.
void GameConfig::ResetToStartValues() {
  high_admob_banner_id = settings_.highAdmobBannerId;
  high_admob_full_id = settings_.highAdmobFullId;
  high_admob_reward_id = settings_.highAdmobRewardId;
  high_fb_banner_id = settings_.highFbBannerId;
  high_fb_full_id = settings_.highFbFullId;
  high_fb_reward_id = settings_.highFbRewardId;
  update_package = settings_.applicationId;
}

// A text that is not a JSON object returns false before any field is touched, so Init can call
// again with the packaged default.
bool GameConfig::ApplyDocumentText(std::string_view text) {
  std::optional<Json> parsed = ParseObject(text);
  if (!parsed) return false;
  const std::optional<Json> packaged =
      ParseObject(engine::Resources::ReadBytes(kPackagedDefault).value_or(std::string()));
  // If the packaged document cannot be parsed, CheckNumbers gets null and removes bad values,
  // having nothing to put in their place.
  CheckNumbers(*parsed, packaged ? &*packaged : nullptr);
  const Json& doc = *parsed;

  HintRequiredCoins = Float(doc, "hint_coins");
  BonusWordRewardCoins = Float(doc, "bonus_coins");
  StarWordLetterRewardCoins = Float(doc, "star_coins");
  VideoRewardCoins = Float(doc, "video_reward_coins");
  ChapterRewardCoins = Float(doc, "chapter_reward_coins");
  InitCoins = Float(doc, "init_coins");
  SyncEveryX = Int(doc, "sync_every_x");

  BrillianceNumbers = Ints(doc, "brilliance_number");
  for (const int level : Ints(doc, "review_level")) ReviewLevels.push_back(level);

  DailyReward.clear();
  for (const Json& item : ArrayOrEmpty(doc, "daily_reward")) {
    DailyReward.push_back(DailyRewardItem{Text(item, "type"), Int(item, "count"), Float(item, "prob")});
  }

  // Static because `full` may refer to it. An absent full_ads makes all four limits 0, and
  // InterstitialFor then refuses only for negative inputs.
  static const Json kNone = Json::object();
  const Json* fullAds = Member(doc, "full_ads");
  const Json& full = fullAds != nullptr ? *fullAds : kNone;
  // The values are passed by position, so their order here matters.
  FullAds = FullAdsConfig{Int(full, "after_level"), Int(full, "time_restrict"), Int(full, "every_level"),
                          Int(full, "after_level_every_one")};
  const Json* bannerAds = Member(doc, "banner_ads");
  BannerAds.afterLevel = bannerAds != nullptr ? Int(*bannerAds, "after_level") : 0;

  Notifications.clear();
  for (const Json& item : ArrayOrEmpty(doc, "notification")) {
    Notifications.push_back(NotificationItem{Int(item, "after_day"), Text(item, "content")});
  }

  online_banner_id = Text(doc, "banner_id");
  online_full_id = Text(doc, "full_id");
  online_reward_id = Text(doc, "reward_id");
  // The second ad source is configured as a whole or not at all.
  const bool fbComplete = Has(doc, "fb_banner_id") && Has(doc, "fb_full_id") && Has(doc, "fb_reward_id");
  online_fb_banner_id = fbComplete ? Text(doc, "fb_banner_id") : std::string();
  online_fb_full_id = fbComplete ? Text(doc, "fb_full_id") : std::string();
  online_fb_reward_id = fbComplete ? Text(doc, "fb_reward_id") : std::string();
  const bool firstComplete =
      Has(doc, "admob_banner_first") && Has(doc, "admob_full_first") && Has(doc, "admob_reward_first");
  // If one of the three keys is missing, all three flags are true. With all present, each is true
  // only for a number above 0.
  online_admob_banner_first = !firstComplete || Int(doc, "admob_banner_first") > 0;
  online_admob_full_first = !firstComplete || Int(doc, "admob_full_first") > 0;
  online_admob_reward_first = !firstComplete || Int(doc, "admob_reward_first") > 0;

  static constexpr std::string_view kHighKeys[] = {"high_admob_banner_id", "high_admob_full_id",
                                                   "high_admob_reward_id", "high_fb_banner_id",
                                                   "high_fb_full_id",      "high_fb_reward_id"};
  // Paired by index with kHighKeys, so both lists must keep the same order.
  std::string* const highFields[] = {&high_admob_banner_id, &high_admob_full_id, &high_admob_reward_id,
                                     &high_fb_banner_id,    &high_fb_full_id,    &high_fb_reward_id};
  bool highComplete = true;
  for (const auto key : kHighKeys) highComplete = highComplete && Has(doc, key);
  // One missing key empties all six fields, including the start values that came from the
  // settings.
  for (size_t i = 0; i < std::size(kHighKeys); ++i) *highFields[i] = highComplete ? Text(doc, kHighKeys[i]) : "";

  // Without update_package the other update keys are ignored and the fields keep what they had.
  if (Has(doc, "update_package")) {
    update_type = Int(doc, "update_type");
    update_times = Int(doc, "update_times");
    update_package = Text(doc, "update_package");
    // A document naming a package but no versions offers the update to nobody.
    for (const int version : SplitVersions(Text(doc, "update_versions"))) update_versions.push_back(version);
  }
  // 0 is a real choice here, as InterstitialTriesAt takes it for CompleteViewPrepared. A missing
  // key therefore leaves the field alone and does not read as 0.
  if (Has(doc, "interad_delay")) interad_delay = Int(doc, "interad_delay");
  return true;
}

std::string GameConfig::onlineFilePath() const {
  const engine::Platform* platform = engine::Services::Current().platform;
  // With no platform installed the cache lies in the working directory.
  const std::string folder = platform != nullptr ? platform->PersistentDataPath() : std::string(".");
  return (std::filesystem::path(folder) / kCacheFileName).string();
}

bool GameConfig::isOnlineFileExist() const {
  std::error_code error;
  // The error_code form does not throw for file system errors; a path that cannot be examined
  // counts as no cache.
  return std::filesystem::is_regular_file(onlineFilePath(), error);
}

// Prefers the cached download and falls back to the packaged default; the text is empty when
// neither can be read. It is not tested for being JSON here, since Init finds that out by applying
// it.
std::string GameConfig::getJsonString() const {
  if (isOnlineFileExist()) {
    std::error_code error;
    const auto size = std::filesystem::file_size(onlineFilePath(), error);
    // Only a size that was really obtained can rule the cache out; when file_size fails, the read
    // below is still tried.
    if (!error && size > kMaxDocumentBytes) {
      // Cached by an older build that took any answer: too big to be a configuration.
      engine::Log::Error("GameConfig: the cached configuration is " + std::to_string(size) +
                         " bytes, over the cap; applying the packaged default");
    } else if (auto cached = engine::ReadFileBytes(onlineFilePath())) {
      return *cached;
    } else {
      engine::Log::Error("GameConfig: the cached configuration cannot be read: " + onlineFilePath());
    }
  }
  return engine::Resources::ReadBytes(kPackagedDefault).value_or(std::string());
}

void GameConfig::Init() {
  const std::string text = getJsonString();
  engine::Log::Info(engine::LogExcerpt(text, kLoggedDocumentBytes));
  if (!ApplyDocumentText(text)) {
    // A damaged cache must not keep the game from starting: fall back to the packaged copy.
    engine::Log::Error("GameConfig: the configuration document is not valid JSON; applying the packaged default");
    const std::string packaged = engine::Resources::ReadBytes(kPackagedDefault).value_or(std::string());
    if (!ApplyDocumentText(packaged)) {
      engine::Log::Error("GameConfig: the packaged default configuration is missing or not valid JSON");
    }
  }
  // Reached on every path, even when both documents failed and the fields kept their earlier
  // values, so whoever waits for the configuration can go on. Ready is set before the event so
  // that handlers already see it.
  Ready = true;
  onInitCompleted.Raise();
}

bool GameConfig::StoreDownloadedDocument(const std::string& body) const {
  if (body.size() > kMaxDocumentBytes) {
    engine::Log::Error("GameConfig: the downloaded configuration is over the cap of " +
                       std::to_string(kMaxDocumentBytes) + " bytes; the cache is kept: " + engine::LogExcerpt(body));
    return false;
  }
  // Parsed only as a test: the body is stored as received, and number ranges are checked when
  // ApplyDocumentText reads it back.
  if (!ParseObject(body)) {
    engine::Log::Error("GameConfig: the downloaded configuration is not a JSON object; the cache is kept");
    return false;
  }
  // Write beside the cache and rename over it, so a crash mid-write leaves the old cache whole.
  const std::string target = onlineFilePath();
  // The same folder keeps both files on one file system, which a rename needs.
  const std::string temporary = target + ".tmp";
  std::error_code error;
  // The error is not tested here: if the folder cannot be made, the write below fails and is
  // logged.
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    // Buffered bytes may fail only when they are written out, so the flush has to come before the
    // test. The end of the block closes the file ahead of the rename.
    out.flush();
    if (!out) {
      engine::Log::Error("GameConfig: cannot write the configuration cache: " + temporary);
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    engine::Log::Error("GameConfig: cannot replace the configuration cache: " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

void GameConfig::Awake() {
  LaunchHour = engine::WallClock::Current().NowLocal().hour;
  if (!GUITypedStore::HasKey(kCountryCodeKey)) {
    const std::string country = GameData::GetISOCountryCode();
    // An answer that is not two characters long is not stored, so the key stays absent and the
    // next launch asks again.
    if (country.size() == 2) GUITypedStore::SetString(kCountryCodeKey, country);
  }
}

void GameConfig::OnDestroy() {
  // Emptying request_ leaves the destructor nothing to abort, and clearing alive_ silences a late
  // server pull from this moment on.
  if (request_) request_->Abort();
  request_.reset();
  *alive_ = nullptr;
}

void GameConfig::TryFetchConfigFileWithInit() {
  // Init runs after success, failure and timeout alike, and reads whatever cache is on disk by
  // then.
  TryFetchConfigFileOnline([this] { Init(); });
}

void GameConfig::TryFetchConfigFileOnline(std::function<void()> callback) {
  // A second call returns without keeping its callback, so that callback never runs.
  if (fetchStarted_) {
    engine::Log::Warning("GameConfig: the configuration is fetched once per launch");
    return;
  }
  fetchStarted_ = true;
  // This copy serves the timeout and the one moved into DownloadRoutine serves the download. Only
  // one of them runs, because each side stops the other first. Subscribing must come before the
  // move, which gives the callback away.
  callbaclAfterTimeOut.Subscribe(callback);
  // Started before the routine, so that the routine has a timer id to cancel.
  timeoutTimer_ = After(timeout, [this] { StarTimeOutCountdown(); });
  downloadRoutine_ = StartRoutine(DownloadRoutine(std::move(callback)));

  const bool isFirstIn = GameData::GetGameOpenCount() < 2;
  // Holds the shared alive_ and not `this`, because the pull may answer after this object is gone.
  std::function<void()> settled = [alive = alive_] {
    if (*alive != nullptr) (*alive)->CountSettled();
  };
  if (PullHook()) {
    PullHook()(isFirstIn, std::move(settled));
  } else {
    // Nobody to pull for: the loading screen must not wait for a request that never starts.
    engine::Log::Warning("GameConfig: no server sync is installed; the start-up pull counts as settled");
    settled();
  }
}

// CheckedServerBase has stripped trailing slashes, so kConfigPath must bring its own leading one.
std::string GameConfig::ConfigUrl() const { return settings_.serverBase + std::string(kConfigPath); }

// The callback is taken by value so that it lives in the coroutine frame across the waits; a
// reference could dangle once TryFetchConfigFileOnline has returned.
engine::Routine GameConfig::DownloadRoutine(std::function<void()> callback) {
  const engine::Services::Set services = engine::Services::Current();
  if (services.http != nullptr && !settings_.serverBase.empty()) {
    request_ = services.http->Get(ConfigUrl(), 0, kMaxDocumentBytes);
    // A frame loop rather than WaitUntil: GCC 12 destroys a co_awaited temporary holding a
    // non-trivial predicate twice.
    while (!request_->IsDone()) co_await engine::NextFrame{};
  }
  // The answer is in, or none was asked for. Setting the flag and cancelling the timer keeps the
  // timeout from running the callback a second time during the wait below.
  downloadComplete = true;
  CancelTimer(timeoutTimer_);
  timeoutTimer_ = 0;

  // Moves the finished request out of the member, so a teardown during the wait below finds
  // nothing to abort, while the local pointer keeps the answer readable.
  const std::shared_ptr<engine::HttpRequest> request = std::exchange(request_, nullptr);
  // Null when there is no HTTP service or when the server base is empty, which includes a refused
  // address.
  if (request == nullptr) {
    engine::Log::Warning("GameConfig: no game server is configured; using the stored configuration");
    downloadFailed.Raise();
  } else if (!request->Error().empty()) {
    engine::Log::Warning("GameConfig: configuration download failed: " + request->Error());
    downloadFailed.Raise();
  } else if (request->Status() != 200) {
    // Any status but 200 counts as a failure, other 2xx answers and redirects included, and the
    // cache stays as it was.
    engine::Log::Warning("GameConfig: configuration download answered " + request->StatusLine());
    downloadFailed.Raise();
  } else if (!StoreDownloadedDocument(request->Body())) {
    // StoreDownloadedDocument has already logged the reason.
    downloadFailed.Raise();
  } else {
    // Raised after the cache was replaced, so a handler that reads the file finds the new
    // document.
    downloadCompleted.Raise();
  }

  // The download events come before this pause, the callback after it and the settled signal last.
  // When the callback is Init, the configuration is therefore applied before
  // onStartupRequestSettled is raised for the download.
  co_await engine::Wait{0.1};
  if (callback) callback();
  CountSettled();
}

// Runs when the timer set in TryFetchConfigFileOnline fires, so it marks the end of the countdown.
void GameConfig::StarTimeOutCountdown() {
  // The timer has fired, so its id must not be cancelled later.
  timeoutTimer_ = 0;
  if (!downloadComplete) {
    engine::Log::Warning("GameConfig: configuration download timed out");
    // Stopped before the request is dropped: the routine reads request_ every frame and would
    // otherwise meet an empty pointer or run the callback as well.
    StopRoutine(downloadRoutine_);
    downloadRoutine_ = 0;
    // The answer may still come; it must not reach the cache after the stored copy was applied.
    if (request_) request_->Abort();
    request_.reset();
    downloadFailed.Raise();
    // Runs the callback subscribed in TryFetchConfigFileOnline; with Init, the stored
    // configuration is applied at this point.
    callbaclAfterTimeOut.Raise();
  }
  CountSettled();
}

// Raised once for the download, by DownloadRoutine or by StarTimeOutCountdown, and again when the
// server pull calls back. No total is kept here, so a subscriber that waits for both has to count
// the signals itself.
void GameConfig::CountSettled() { onStartupRequestSettled.Raise(); }

}  // namespace Quillet
