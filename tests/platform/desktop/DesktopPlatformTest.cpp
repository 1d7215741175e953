/*
 * Checks the desktop platform layer by giving it made-up surroundings and comparing its answers
 * with fixed expectations. WithEnvironment builds a platform that reads variables from a map, so
 * locale and data-folder answers do not depend on the machine running the tests. Other
 * surroundings are put in through setters: screen, machine-id file, language override and
 * launcher. Tests that touch the disk share a fixture with a temporary folder of their own, and
 * the remaining ones work on values alone. Tables of cases carry the locale and banner rules, one
 * row for each rule or edge.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Log.h"

namespace {

using Environment = std::map<std::string, std::string>;

// The lambda captures the map by value because the platform keeps calling it after this function
// has returned. A name that is not in the map gives nullopt, which differs from a variable set to
// an empty string.
desktop::DesktopPlatform WithEnvironment(Environment variables) {
  return desktop::DesktopPlatform([variables](const std::string& name) -> std::optional<std::string> {
    const auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  });
}

// Each row goes straight to SystemLanguageForLocale, without a platform or environment. The
// Chinese rows pin the order of decision: territory picks the script (TW and HK traditional, CN
// and SG simplified), plain "zh" is simplified, and a modifier beats the territory, so
// "zh_TW@hans" is simplified.
TEST(DesktopPlatform, LocaleNamesMapToEngineLanguages) {
  struct Case {
    const char* locale;
    const char* language;
  };
  const Case cases[] = {
      {"fr_FR.UTF-8", "French"},
      {"pt_BR", "Portuguese"},
      {"pt-PT", "Portuguese"},
      {"zh_CN", "ChineseSimplified"},
      {"zh_SG.UTF-8", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},
      {"zh_HK.UTF-8", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh_TW@hans", "ChineseSimplified"},
      {"ar", "Arabic"},
      {"ar_EG.UTF-8", "Arabic"},
      {"de_DE@euro", "German"},
      {"en_US.UTF-8", "English"},
      {"EN", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"nb_NO", "Norwegian"},
      {"nn", "Norwegian"},
      {"id_ID", "Indonesian"},
      {"hu_HU", "Hungarian"},
      {"sl_SI", "Slovenian"},
      {"sk", "Slovak"},
      {"th_TH", "Thai"},
      {"tr_TR.UTF-8", "Turkish"},
      {"el_GR", "Greek"},
      {"af_ZA", "Afrikaans"},
      // Not in the engine's list: the game falls back on the locale code for these.
      {"ms_MY", "Unknown"},
      {"az_AZ", "Unknown"},
      {"hr_HR", "SerboCroatian"},
      {"xx_YY", "Unknown"},
      {"1234", "Unknown"},
  };
  // The locale is printed on failure, since the line number is the same for every row.
  for (const auto& c : cases) EXPECT_EQ(desktop::SystemLanguageForLocale(c.locale), c.language) << c.locale;
}

// Case is normalised here: "pt-br" gives territory "BR". In "zh-Hant-TW" the middle part is a
// script, not a territory, so it lands in the modifier as "hant" and TW is still found. The
// codeset after the dot is dropped, and a territory may be digits, as in "es_419".
TEST(DesktopPlatform, ParsesLocaleParts) {
  struct Case {
    const char* locale;
    const char* language;
    const char* territory;
    const char* modifier;
  };
  const Case cases[] = {
      {"fr_FR.UTF-8", "fr", "FR", ""},
      {"sr_RS@latin", "sr", "RS", "latin"},
      {"pt-br", "pt", "BR", ""},
      {"zh-Hant-TW", "zh", "TW", "hant"},
      {"es_419", "es", "419", ""},
      {"ar", "ar", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const desktop::LocaleParts parts = desktop::ParseLocale(c.locale);
    EXPECT_EQ(parts.language, c.language) << c.locale;
    EXPECT_EQ(parts.territory, c.territory) << c.locale;
    EXPECT_EQ(parts.modifier, c.modifier) << c.locale;
  }
}

// LC_ALL beats LC_MESSAGES, which beats LANG. In the third row all three are set and only pt_BR
// counts, giving "pt" and "br". The country comes back in lower case, and is empty when the locale
// has no territory or is the C locale.
TEST(DesktopPlatform, EnvironmentVariablesDecideInPosixOrder) {
  struct Case {
    Environment environment;
    const char* language;
    const char* code;
    const char* country;
  };
  const Case cases[] = {
      {{{"LANG", "fr_FR.UTF-8"}}, "French", "fr", "fr"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, "German", "de", "at"},
      {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_AT"}, {"LC_ALL", "pt_BR.UTF-8"}}, "Portuguese", "pt", "br"},
      {{{"LANG", "ms_MY.UTF-8"}, {"LC_ALL", ""}}, "Unknown", "ms", "my"},  // empty means unset
      {{{"LANG", "ar"}}, "Arabic", "ar", ""},
      {{}, "English", "en", ""},
      {{{"LANG", "C.UTF-8"}}, "English", "en", ""},
  };
  for (const auto& c : cases) {
    const auto platform = WithEnvironment(c.environment);
    EXPECT_EQ(platform.SystemLanguage(), c.language);
    EXPECT_EQ(platform.LocaleLanguageCode(), c.code);
    EXPECT_EQ(platform.NetworkCountryCode(), c.country);
  }
}

TEST(DesktopPlatform, LanguageOverrideWinsOverTheEnvironment) {
  auto platform = WithEnvironment({{"LANG", "en_GB.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}});
  // An override without a territory changes both language answers, while the country is still read
  // from en_GB.
  platform.SetLanguageOverride("fr");
  EXPECT_EQ(platform.SystemLanguage(), "French");
  EXPECT_EQ(platform.LocaleLanguageCode(), "fr");
  EXPECT_EQ(platform.NetworkCountryCode(), "gb") << "the country stays the environment's";

  // The territory of an override still selects the script, but the language code is cut down to
  // "zh".
  platform.SetLanguageOverride("zh_TW");
  EXPECT_EQ(platform.SystemLanguage(), "ChineseTraditional");
  EXPECT_EQ(platform.LocaleLanguageCode(), "zh");

  // A language outside the engine's list keeps its code, in lower case, so a caller that sees
  // "Unknown" can still go by "az".
  platform.SetLanguageOverride("AZ");
  EXPECT_EQ(platform.SystemLanguage(), "Unknown");
  EXPECT_EQ(platform.LocaleLanguageCode(), "az");

  // An empty override removes the earlier one, and en_GB from the environment decides again.
  platform.SetLanguageOverride("");
  EXPECT_EQ(platform.SystemLanguage(), "English");
}

// Gives each test a folder named after itself, so different tests do not disturb each other. SetUp
// clears the folder first because a run that was cut short leaves its files behind.
class DesktopPlatformFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("verbosa-platform-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(DesktopPlatformFiles, SerialIsADigestOfTheMachineIdOrMissing) {
  // The id file is rewritten between reads on one platform object, so the serial has to follow the
  // file's present content rather than a remembered one. Each temporary ofstream closes at the end
  // of its statement, which puts the bytes in the file before BuildField reads it. The result is
  // 32 hex digits, half of a full SHA-256.
  auto platform = WithEnvironment({});
  const auto idFile = dir / "machine-id";
  std::ofstream(idFile) << "0123456789abcdef0123456789abcdef\n";
  platform.SetMachineIdPath(idFile.string());
  // Keyed SHA-256 of the id: the raw id never leaves the machine.
  EXPECT_EQ(platform.BuildField("SERIAL"), "829afe0079f91cc3dd470eb9cb1868e8");

  std::ofstream(idFile) << std::string(200, 'x');  // longer than one hash block of key
  EXPECT_EQ(platform.BuildField("SERIAL"), "2f9d064854399d978a831464cfc5abc2");

  // An id of nothing but white space counts as no id, just like the absent file below. Otherwise
  // all such machines would share one serial.
  std::ofstream(idFile) << "  \n";
  EXPECT_EQ(platform.BuildField("SERIAL"), std::nullopt);
  platform.SetMachineIdPath((dir / "absent").string());
  EXPECT_EQ(platform.BuildField("SERIAL"), std::nullopt);
}

// The listed names must give a non-empty value that is the same on a second read. A name the
// desktop has no value for gives nullopt rather than an empty string.
TEST(DesktopPlatform, BuildFieldsAreFixedDesktopValues) {
  const auto platform = WithEnvironment({});
  for (const char* name : {"BOARD", "BRAND", "CPU_ABI", "DEVICE", "MANUFACTURER", "MODEL", "PRODUCT"}) {
    const auto value = platform.BuildField(name);
    ASSERT_TRUE(value.has_value()) << name;
    EXPECT_FALSE(value->empty()) << name;
    EXPECT_EQ(platform.BuildField(name), value) << "stable between reads: " << name;
  }
  EXPECT_EQ(platform.BuildField("FINGERPRINT"), std::nullopt);
  EXPECT_FALSE(platform.DeviceModel().empty());
  EXPECT_FALSE(platform.OperatingSystem().empty());
  EXPECT_FALSE(platform.AppVersion().empty());
  EXPECT_FALSE(platform.IsPackageInstalled("com.android.vending"));
}

// Density is dpi / 160 and the shape is 320 by 50. First row: 1080 / (420 / 160) = 411 dp wide,
// 411 * 50 / 320 = 64 dp high, 64 * 2.625 = 168 pixels. Last row: the window is 500 / 2.625 = 190
// dp high, 15 % of that is 28, so the floor of 50 dp applies and gives 131 pixels.
TEST(DesktopPlatform, AdaptiveBannerKeepsTheStandardShapeWithinLimits) {
  auto platform = WithEnvironment({});
  struct Case {
    engine::ScreenInfo screen;
    float safeWidth;
    engine::BannerSize expected;
  };
  const Case cases[] = {
      {{1080, 1920, 420, 1080}, 1080, {411, 64, 168}},  // a common phone
      {{1080, 2400, 480, 1080}, 1080, {360, 56, 168}},
      {{720, 1280, 320, 720}, 720, {360, 56, 112}},
      {{1440, 3200, 640, 1440}, 1000, {250, 50, 200}},  // narrow: never below 50 dp
      {{2048, 2732, 320, 2048}, 2048, {1024, 90, 180}},  // tablet: never above 90 dp
      {{1080, 500, 420, 1080}, 1080, {411, 50, 131}},    // short window: the 15 % cap, floored at 50
  };
  for (const auto& c : cases) {
    platform.SetScreen(c.screen);
    const engine::BannerSize size = platform.AdaptiveBannerSize(c.safeWidth);
    EXPECT_FLOAT_EQ(size.width, c.expected.width) << c.screen.width << "@" << c.screen.dpi;
    EXPECT_FLOAT_EQ(size.height, c.expected.height) << c.screen.width << "@" << c.screen.dpi;
    EXPECT_FLOAT_EQ(size.heightInPixels, c.expected.heightInPixels) << c.screen.width << "@" << c.screen.dpi;
  }
  // Without any width there is no banner: the 50 dp floor must not apply here.
  EXPECT_FLOAT_EQ(platform.AdaptiveBannerSize(0).height, 0);
}

// A desktop window has no notch or rounded corner to avoid, so its safe width is the full width.
TEST(DesktopPlatform, WindowSizeSetsScreenAndSafeWidth) {
  auto platform = WithEnvironment({});
  platform.SetWindowSize(540, 960);
  EXPECT_EQ(platform.Screen().width, 540);
  EXPECT_EQ(platform.Screen().height, 960);
  EXPECT_FLOAT_EQ(platform.Screen().safeWidth, 540);
}

// The "home" folder does not exist yet, so missing parents must be created as well. XDG_DATA_HOME
// wins over HOME and gets only "verbosa" appended, while a path set by the caller is used exactly
// as given.
TEST_F(DesktopPlatformFiles, DataFolderIsCreatedOnFirstUse) {
  auto platform = WithEnvironment({{"HOME", (dir / "home").string()}});
  const std::string fallback = platform.PersistentDataPath();
  EXPECT_EQ(fallback, (dir / "home" / ".local" / "share" / "verbosa").string());
  EXPECT_TRUE(std::filesystem::is_directory(fallback));

  auto xdg = WithEnvironment({{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", (dir / "xdg").string()}});
  EXPECT_EQ(xdg.PersistentDataPath(), (dir / "xdg" / "verbosa").string());

  platform.SetPersistentDataPath((dir / "given" / "data").string());
  EXPECT_EQ(platform.PersistentDataPath(), (dir / "given" / "data").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "given" / "data"));
}

TEST(DesktopPlatform, IntentsAreRecordedAndLoggedWithoutTheMailBody) {
  engine::Log::SetConsole(false);
  engine::LogCapture log;
  // No launcher is set, and a valid address is still accepted and recorded. The empty one is
  // refused and leaves no record, hence the single entry below.
  auto platform = WithEnvironment({});
  EXPECT_TRUE(platform.OpenUrl("https://example.invalid/details?id=game"));
  EXPECT_FALSE(platform.OpenUrl(""));
  EXPECT_TRUE(platform.SendMail("support@example.invalid", "Feedback", "device Guest_1234 says hi"));
  ASSERT_EQ(platform.OpenedUrls().size(), 1u);
  EXPECT_EQ(platform.OpenedUrls()[0], "https://example.invalid/details?id=game");
  ASSERT_EQ(platform.SentMails().size(), 1u);
  // The body is kept in full in the record, while the log may hold the recipient but not the
  // player's id from the body.
  EXPECT_EQ(platform.SentMails()[0].body, "device Guest_1234 says hi");
  EXPECT_TRUE(log.Contains("OpenUrl: https://example.invalid/details?id=game"));
  EXPECT_TRUE(log.Contains("support@example.invalid"));
  EXPECT_FALSE(log.Contains("Guest_1234"));

  // Quit only raises a flag for the main loop to look at; the process goes on, or this check could
  // not run.
  platform.Quit();
  EXPECT_TRUE(platform.QuitRequested());
}

TEST(DesktopPlatform, AddressesGoToXdgOpenAsOneArgumentAndMailsAsAnEncodedMailto) {
  auto platform = WithEnvironment({});
  std::vector<std::vector<std::string>> launched;
  // Stands in for starting a program: it keeps the argument list, so the test sees exactly how
  // arguments are split and opens no browser.
  platform.SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  EXPECT_TRUE(platform.OpenUrl("https://example.invalid/privacy?a=1&b=2"));
  EXPECT_TRUE(platform.SendMail("help@example.invalid", "Verbosa Support", "\n\n----\nGuest-1 a&b=c?d%\n"));
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.invalid/privacy?a=1&b=2"}));
  // A bare & in the body would begin a new mailto field and a bare % would be read as an escape,
  // so both are encoded, as are line breaks and spaces.
  EXPECT_EQ(launched[1], (std::vector<std::string>{
                             "xdg-open", "mailto:help@example.invalid?subject=Verbosa%20Support"
                                         "&body=%0A%0A----%0AGuest-1%20a%26b%3Dc%3Fd%25%0A"}));

  // Nothing that a program could read as an option, a second argument or a local file.
  for (const char* refused : {"-e /bin/sh", "file:///etc/passwd", "https://a b", "https://x\n--help", "javascript:1"}) {
    EXPECT_FALSE(platform.OpenUrl(refused)) << refused;
  }
  // The count is unchanged, so refused addresses were stopped before the launcher was called.
  EXPECT_EQ(launched.size(), 2u);

  platform.SetLauncher([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(platform.OpenUrl("https://example.invalid/")) << "a browser that cannot start is reported";
}

// The result tells whether the program could be started, not merely whether a process was made for
// it. An empty list names no program and is refused.
TEST(DesktopPlatform, SpawnStartsTheProgramItselfWithoutAShell) {
  EXPECT_TRUE(desktop::SpawnDetached({"true"}));
  // A shell would run this line; started directly it is only an unknown program's name.
  EXPECT_FALSE(desktop::SpawnDetached({"true; touch /tmp/verbosa-spawn-check"}));
  EXPECT_FALSE(desktop::SpawnDetached({}));
}

TEST(DesktopPlatform, MailToKeepsEveryByteOfTheBody) {
  // UTF-8 letters are encoded byte by byte, so the mail client gets the body exactly.
  EXPECT_EQ(desktop::MailToAddress("a@b.c", "D\xc3\xa9j\xc3\xa0", "x\r\ny"),
            "mailto:a@b.c?subject=D%C3%A9j%C3%A0&body=x%0D%0Ay");
}

// Id 1 is scheduled twice, so two entries remain. The replaced one still comes first although it
// now fires at 300, after the other's 200, so the list is not ordered by time. It is copied into a
// local, which CancelAllNotifications cannot change.
TEST(DesktopPlatform, NotificationsWithTheSameIdReplaceEachOther) {
  auto platform = WithEnvironment({});
  platform.ScheduleNotification({1, "Verbosa", "first", 100});
  platform.ScheduleNotification({2, "Verbosa", "second", 200});
  platform.ScheduleNotification({1, "Verbosa", "first again", 300});
  const auto scheduled = platform.ScheduledNotifications();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].text, "first again");
  EXPECT_EQ(scheduled[0].fireTimeUnix, 300);
  EXPECT_EQ(scheduled[1].text, "second");
  platform.CancelAllNotifications();
  EXPECT_TRUE(platform.ScheduledNotifications().empty());
}

}  // namespace
