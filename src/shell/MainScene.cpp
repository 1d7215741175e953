#include "shell/MainScene.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "audio/BGMControl.h"
#include "audio/CoinSoundControl.h"
#include "audio/SoundKey.h"
#include "audio/SoundManager.h"
#include "board/GameController.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/LetterGridLayout.h"
#include "content/BackgroundControl.h"
#include "content/LanguageObject.h"
#include "content/LevelData.h"
#include "device/RateView.h"
#include "device/SettingViewController.h"
#include "device/UpdateDialogController.h"
#include "dictionary/WordDictionary.h"
#include "engine/Link.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "guides/GuideViewController.h"
#include "progress/BonusDictionaryViewController.h"
#include "progress/CompleteGameView.h"
#include "progress/DailyRewardViewController.h"
#include "progress/HomeScreenLayout.h"
#include "progress/MainDictionaryPage.h"
#include "progress/RewardVideoFreeCoinView.h"
#include "progress/HomeViewController.h"
#include "progress/SelectChapterViewController.h"
#include "progress/SelectLevelViewController.h"
#include "progress/LevelReplay.h"
#include "progress/PlayerCoinManager.h"
#include "progress/SelectionScreenLayout.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/DisableApplicationEscape.h"
#include "shell/InterfaceLayout.h"
#include "shell/PlayGameView.h"
#include "shell/PlayGameViewController.h"
#include "shell/PlayScreenLayout.h"
#include "shell/UIViewAnimatableButton.h"
#include "shell/UIViewController.h"
#include "state/GUIDateTime.h"
#include "state/GUIStatisticalData.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "uikit/AspectRatioFillView.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/LayoutKit.h"
#include "uikit/ScreenViewFader.h"

namespace Quillet {
namespace {

// Once every part of the main scene is awake: checks that the parts' link slots are all filled
// (WireGameLinks), and applies the configuration made here if none came from the loading scene.
class MainSceneWiring final : public engine::Component {
 public:
  GameConfig* ownConfig = nullptr;  // made here when none came from the loading scene

 protected:
  void Start() override {
    engine::CheckRequiredLinks("after the main scene woke");
    if (ownConfig != nullptr && !ownConfig->Ready) ownConfig->Init();
  }
};

// The music follows the screens: the menus have their own track, the levels take turns with two
// others, and each change fades one out and the next in.
class MusicByScreen final : public engine::Component {
 public:
  BGMControl* music = nullptr;
  ApplicationSceneManager* scenes = nullptr;

  static std::string_view TrackFor(SceneType screen) {
    if (screen != SceneType::GamePlay && screen != SceneType::GameComplete) return SoundKey::background;
    const GameInfoHolder* holder = GameInfoHolder::Instance();
    const int order = holder != nullptr && holder->HasCurrentLevel() ? holder->currentLevel().order : 1;
    constexpr int kTurns = static_cast<int>(std::size(SoundKey::background_levels));
    return SoundKey::background_levels[static_cast<size_t>(((order - 1) % kTurns + kTurns) % kTurns)];
  }

 protected:
  void Start() override {
    if (scenes == nullptr || music == nullptr) return;
    change_ = scenes->onPresentingSceneChange.Scoped([this](SceneType, SceneType to) { music->FadeToTrack(TrackFor(to)); });
  }
  void OnDestroy() override { change_.Reset(); }

 private:
  engine::Subscription change_;
};

struct Managers {
  ApplicationSceneManager* scenes = nullptr;
  BackgroundControl* background = nullptr;
  PlayerCoinManager* coins = nullptr;
};

Managers BuildManagers(engine::Node& root, const MainSceneOptions& options) {
  Managers made;
  engine::Node& managers = root.AddChild("Managers");
  // Before the catalogue: an interrupted replay gives the reached level back first.
  managers.AddComponent<LevelReplay>();
  managers.AddComponent<GameData>();
  managers.AddComponent<GameSetting>();
  managers.AddComponent<GUIStatisticalData>();
  managers.AddComponent<GUIDateTime>();
  GameConfig* ownConfig = nullptr;
  if (GameConfig::Instance() == nullptr) {
    engine::Log::Info("Main scene: no configuration from the loading scene; the stored or packaged one is applied");
    ownConfig = &managers.AddChild("Config").AddComponent<GameConfig>(options.config);
  }
  managers.AddComponent<LevelData>();
  managers.AddComponent<WordDictionary>();
  managers.AddComponent<SoundManager>();
  BGMControl& music = managers.AddChild("Music").AddComponent<BGMControl>();
  CoinSoundControl::Build(managers);
  made.background = &managers.AddComponent<BackgroundControl>();
  managers.AddComponent<GameEventController>();
  managers.AddComponent<GameInfoHolder>();
  managers.AddComponent<GameController>();
  made.coins = &managers.AddComponent<PlayerCoinManager>();
  managers.AddComponent<GUIEventHandler>();
  made.scenes = &managers.AddComponent<ApplicationSceneManager>();
  auto& musicByScreen = managers.AddComponent<MusicByScreen>();
  musicByScreen.music = &music;
  musicByScreen.scenes = made.scenes;
  managers.AddComponent<MainSceneWiring>().ownConfig = ownConfig;
  return made;
}

// The level-complete screen's root: its view and content come with the completion flow.
engine::Node& BuildCompleteScreen(engine::Node& root) {
  engine::Node& screen = LayoutKit::AddScreenRoot(root, "CompleteScreen", ScreenViewFader::kHiddenSortingOrder, 0.0f);
  screen.SetActive(false);
  CompleteGameView::Build(screen);
  return screen;
}

// The reward popups over every screen: the daily gift, the free-coins video, the bonus words.
void BuildRewardPopups(engine::Node& popups, UIViewController& ui, PlayerCoinManager& coins) {
  ui.dailyRewardPanel = &DailyRewardViewController::Build(popups);
  ui.BonusWordDictionaryPage = &BonusDictionaryViewController::Build(popups);
  engine::Node& freeCoins = RewardVideoFreeCoinView::Build(popups);
  coins.freeCoinsPanel = &freeCoins;
}

// The settings popup, the rating view and the update prompt, which home asks for when it starts.
void BuildDevicePopups(engine::Node& popups, UIViewController& ui, HomeViewController& home) {
  ui.settingPage = &SettingViewController::Build(popups).GetNode();
  ui.rateView = &RateView::Build(popups).GetNode();
  UpdateDialogController& update = UpdateDialogController::Build(popups);
  engine::Node& lock = update.GetNode().AddChild("BackKeyLock");
  lock.SetActive(false);
  lock.AddComponent<DisableApplicationEscape>();
  update.backKeyLock = &lock;
  home.updateInstance = [&update] { return update.IsShowUpdateDialog(); };
}

// The fixed labels take the language's texts when the scene starts (the texts are read when the
// word dictionary wakes, after the layout was built).
void WireFixedLabels(engine::Node& root, engine::Node& complete, UIViewController& ui) {
  auto& labels = root.AddChild("FixedLabels").AddComponent<LanguageObject>();
  const auto in = [](engine::Node* parent, const char* name) {
    return parent != nullptr ? parent->FindByName(name) : nullptr;
  };
  labels.obj_daily_reward = in(ui.dailyRewardPanel, "Title");
  labels.obj_pick_your_gift = in(ui.dailyRewardPanel, "Message");
  labels.obj_collect = in(in(ui.dailyRewardPanel, "CollectButton"), "Caption");
  labels.obj_brilliance_complete = in(&complete, "BrillianceCaption");
  labels.obj_next = in(&complete, "NextText");
  labels.obj_chapter_complete = in(&complete, "SeriesCompletedText");
  labels.obj_bonus_words_title = in(ui.BonusWordDictionaryPage, "Title");
  labels.obj_bonus_words_content = in(ui.BonusWordDictionaryPage, "Content");
}

}  // namespace

void MainScene::Build(engine::Scene& scene, const MainSceneOptions& options) {
  scene.Build([&options](engine::Scene& s) { BuildContent(s.Root(), options); });
}

void MainScene::BuildContent(engine::Node& root, const MainSceneOptions& options) {
  // An Arabic player reads the screens from the right: every screen, bar and popup is laid out
  // mirrored (the board and the wheel keep their own order, see PlayScreenLayout).
  BackgroundControl::GetLanguagePrefix();
  root.SetLayoutDirection(BackgroundControl::is_ar_language ? engine::LayoutDirection::RightToLeft
                                                            : engine::LayoutDirection::Inherit);
  const Managers managers = BuildManagers(root, options);
  ApplicationSceneManager& manager = *managers.scenes;

  // The backdrop behind the play, level-complete and level-select screens.
  engine::Node& backdrop = LayoutKit::AddScreenRoot(root, "Backdrop", kBackdropSortingOrder, 0.0f);
  engine::Node& picture = LayoutKit::AddImage(backdrop, "PlayBackground", "", {}, {});
  LayoutKit::Stretch(picture);
  picture.AddComponent<AspectRatioFillView>();
  backdrop.SetActive(false);
  manager.BackgroundCanvas = &backdrop;
  manager.backgroundCanvasGroup = &backdrop;
  managers.background->bgImage = &picture;

  HomeViewController& home = HomeScreenLayout::Build(root);
  PlayGameViewController& play = PlayScreenLayout::Build(root);
  engine::Node& complete = BuildCompleteScreen(root);
  SelectLevelViewController& level = SelectionScreenLayout::BuildLevelScreen(root);
  SelectChapterViewController& chapter = SelectionScreenLayout::BuildChapterScreen(root);
  manager.SceneObjects[SceneSlot(SceneType::Home)] = &home.GetNode();
  manager.SceneObjects[SceneSlot(SceneType::GamePlay)] = &play.GetNode();
  manager.SceneObjects[SceneSlot(SceneType::GameComplete)] = &complete;
  manager.SceneObjects[SceneSlot(SceneType::LevelSelect)] = &level.GetNode();
  manager.SceneObjects[SceneSlot(SceneType::ChapterSelect)] = &chapter.GetNode();

  UIViewController& ui = InterfaceLayout::Build(root);
  // The top bar's buttons (the first four) over the board's top corners, where they rest in view.
  if (PlayGameView* view = play.GetNode().GetComponent<PlayGameView>(); view != nullptr && view->letterView != nullptr) {
    for (size_t i = 0; i < UIViewController::kShuffleButton; ++i) {
      if (const UIViewAnimatableButton* button = ui.ButtonAnimationController[i]) {
        view->letterView->keepClearOf.push_back({&button->GetNode(), button->restPosition, PlayGameView::kBarButtonGap});
      }
    }
  }
  engine::Node& popups = LayoutKit::AddScreenRoot(root, "Popups", kPopupSortingOrder, 1.0f);
  BuildRewardPopups(popups, ui, *managers.coins);
  BuildDevicePopups(popups, ui, home);
  ui.MainDictionaryPage = &MainDictionaryPage::Build(popups).GetNode();
  WireFixedLabels(root, complete, ui);
  GuideViewController::Build(root);
}

}  // namespace Quillet
