#pragma once
// Switches between the screens of the main scene. Every screen lives in the scene at once; the
// manager keeps the presenting one as a state object per screen and moves between them:
// the old screen starts to disappear, the new one appears 0.1 s later (at once for the chapter
// screen), and onPresentingSceneChange tells the global button bar and the back key.
//
// A switch locks further switches for 0.6 s: one asked for meanwhile is held and made when the
// lock runs out (the latest request wins), so a tap is never lost to the lock. No switch happens
// while a found word flies to the board (that one is refused: the word may complete the level,
// whose own switch must come first). The operations' other effects (the in-game flag, the video
// button) happen at the request either way.
// Switching to the screen already presenting runs its appear step again, without leave or lock.

#include <array>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/SingleInstance.h"
#include "uikit/SceneType.h"
#include "uikit/ShellLinks.h"

namespace engine {
class Node;
}

namespace Quillet {

class UISceneStateMachine;
class HomeStateMachine;
class PlayStateMachine;
class CompleteGameStateMachine;
class ChapterStateMachine;
class LevelStateMachine;

class ApplicationSceneManager final : public engine::SingleInstance<ApplicationSceneManager> {
 public:
  static constexpr double kChangingSceneLock = 0.6;
  static constexpr double kBackgroundFadeIn = 0.5;

  ApplicationSceneManager();
  ~ApplicationSceneManager() override;

  // --- layout -------------------------------------------------------------------------------
  engine::Node* BackgroundCanvas = nullptr;       // backdrop behind play, complete and level select
  engine::Node* backgroundCanvasGroup = nullptr;  // its alpha group
  std::array<engine::Node*, kSceneTypeSlots> SceneObjects{};  // root of each screen, by type

  // --- state --------------------------------------------------------------------------------
  engine::Event<SceneType, SceneType> onPresentingSceneChange;  // source, destination
  static inline bool& inGameFlag = ShellLinks::inGameFlag;
  bool isWordFlying = false;
  bool isLevelCompleted = false;
  bool isChangingScene = false;

  UISceneStateMachine* PresentingSceneFSM() const { return _currentFSM; }
  // The switch (see the file comment).
  void SetPresentingSceneFSM(UISceneStateMachine& value);

  // One state per screen, made on first use. A screen whose controller has not woken yet is
  // activated so that it wakes and registers.
  UISceneStateMachine& HomeFSM();
  UISceneStateMachine& PlayFSM();
  UISceneStateMachine& CompleteGameFSM();
  UISceneStateMachine& ChapterFSM();
  UISceneStateMachine& LevelFSM();

  void SwitchToHomeScene();
  void SwitchToSelectChapterScene();
  void SwitchToSelectLevelScene();
  void SwitchToCompleteGameScene();
  // Lands on the home screen instead when the last played level is within 2 of the catalogue's end.
  void SwitchToPlayGameScene();

  void OnWordFlying() { isWordFlying = true; }
  void OnWordStopFlying() { isWordFlying = false; }
  void OnLevelCompleted() { isLevelCompleted = true; }
  void IsLevelCompletedSetToFalse() { isLevelCompleted = false; }
  void OnSceneChanging();
  void ResetIsChangingScene() { isChangingScene = false; }
  void PresentingSceneChangeAction(SceneType src, SceneType dst) { onPresentingSceneChange.Raise(src, dst); }
  void ShowBackgroundCanvas();
  // The backdrop keeps its state.
  void HideBackgroundCanvas() {}

  engine::Node* SceneObject(SceneType type) const { return SceneObjects[SceneSlot(type)]; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  template <typename T>
  UISceneStateMachine& State(std::unique_ptr<T>& slot, SceneType type);

  UISceneStateMachine* _currentFSM = nullptr;
  UISceneStateMachine* pendingFSM_ = nullptr;  // asked for during the lock
  // Screens woken by their first request only so their controllers register, and not shown by a
  // switch since: a request held for the lock may be overtaken, and one refused for a flying word
  // is dropped. Such a screen is put back to sleep, or it would lie over the screen presenting
  // and take its taps.
  std::vector<SceneType> wokenUnshown_;
  void SleepUnshownScreens();
  std::unique_ptr<HomeStateMachine> _home;
  std::unique_ptr<PlayStateMachine> _play;
  std::unique_ptr<CompleteGameStateMachine> _completeGame;
  std::unique_ptr<ChapterStateMachine> _chapter;
  std::unique_ptr<LevelStateMachine> _level;
  bool updatedOnce_ = false;
};

}  // namespace Quillet
