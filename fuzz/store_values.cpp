// The progress store's read path over damaged values: every key the game reads holds what the
// input says (an int, a float or a text of any bytes), and the class-wide readers, the typed
// wrapper's 64-bit and date texts and the list texts are read from it.
#include <array>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

static const fuzz::QuietLog quiet;

namespace {

using Quillet::GameData;

constexpr std::array<std::string_view, 20> kKeys = {
    GameData::currentUnlockLevelKey, GameData::lastPlayingLevelOrderKey, GameData::playerCointKey,
    GameData::brilliancePointKey,    GameData::playingGameCombotKey,      GameData::playingGameBrilliancePointKey,
    GameData::matchLevelWordKey,     GameData::unmatchLevelWordKey,       GameData::bonusDictionaryWordKey,
    GameData::HintWordSaveKey,       GameData::HintWordIndexSaveKey,      GameData::HalfPriceCountDownKey,
    GameData::coundDownTimeKey,      GameData::LAST_DAY,                  GameData::DAYS_CNT,
    GameData::KEY_DEVICE_ID,         GameData::GAME_OPEN_COUNT,           "countryCode",
    "hajimemashite",                 "last_Show_Interstital_Time_Key",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock{1'700'000'000.0};
  engine::ScopedWallClock useClock(clock);
  engine::ScopedServices services({&store, &platform, nullptr, nullptr});

  // Records: one kind byte, then the value up to the next newline.
  std::string_view input = fuzz::Text(data, size);
  for (size_t i = 0; !input.empty(); ++i) {
    const char kind = input.front();
    input.remove_prefix(1);
    const size_t end = input.find('\n');
    const std::string_view value = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const std::string_view key = kKeys[i % kKeys.size()];
    if (kind % 3 == 0) {
      int number = 0;
      std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
      store.SetInt(key, number);
    } else if (kind % 3 == 1) {
      float number = 0;
      std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
      store.SetFloat(key, number);
    } else {
      store.SetString(key, value);
    }
  }

  (void)GameData::TryGetCoinBalance();
  (void)GameData::TryGetBrilliancePoint();
  (void)GameData::TryGetLastPlayingLevelOrder();
  (void)GameData::GetGameOpenCount();
  (void)GameData::GetUserDays();
  (void)GameData::GetDeviceId();
  GameData::AddGameOpenCount();
  GameData::AddFulladCnt(1);
  for (const std::string_view key : kKeys) {
    (void)Quillet::GUITypedStore::GetLong(key, 0);
    (void)Quillet::GUITypedStore::GetDate(key, clock.NowLocal());
    (void)Quillet::GUITypedStore::GetBool(key, true);
    const auto words = GameData::stringToList(Quillet::GUITypedStore::GetString(key, ""));
    (void)GameData::arrayToString(words);
  }
  return 0;
}
