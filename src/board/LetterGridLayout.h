#pragma once
// The crossword board. Turns a level into square cells on a row/column grid scaled to fit the
// board's rectangle, keeps for every word its cells from first letter to last (a cell shared by
// two crossing words is one cell in both lists), and restores the words and hint letters found
// earlier. During play it reveals newly found words (their letters fly in; words that crossing
// letters complete are recorded too; star letters on the newest level pay coins), shakes words
// found again, runs the appear and disappear animations and the tutorial highlights.
//
// Hints work on the same cells: a hint reveals the earliest hidden letter position of a word
// picked at random among those hidden there; the revealed letters of unfinished words are saved
// under "save_hint_word" / "hint_word_index" and shown again at the next layout.
//
// The board's node holds, built when it wakes if the layout did not provide them:
//   CellContainer   parent of the cells, sized by the layout, centred on the board
//   CellPool        the pool of cell objects (inactive copies)
//   HintMarker      the pointer shown over a hinted cell

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/WordLevel.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/SingleInstance.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

class GameLetterGridCell;
class ObjectPoolSimple;

// A grid position: x is the column (0 at the left), y the row (0 at the top).
struct Coordinate2D {
  int32_t x = 0;
  int32_t y = 0;
  constexpr bool operator==(const Coordinate2D&) const = default;
  constexpr float fx() const { return static_cast<float>(x); }
  constexpr float fy() const { return static_cast<float>(y); }
};

struct Coordinate2DHash {
  size_t operator()(const Coordinate2D& c) const noexcept { return std::hash<int32_t>{}(c.x + c.y); }
};

class LetterGridLayout final : public engine::SingleInstance<LetterGridLayout> {
 public:
  static constexpr double kHideColumnStep = 0.06;
  static constexpr double kHintMarkerTime = 1.5;
  static constexpr double kStarStagger = 0.1;
  static constexpr double kAttentionStagger = 0.1;
  static constexpr double kGuideSecondWordDelay = 0.1;
  static constexpr int kInitialPoolCells = 30;

  struct WordCells {
    std::string word;
    std::vector<GameLetterGridCell*> cells;  // first letter to last
  };

  // --- fields -------------------------------------------------------------------------------
  WordLevel LevelData;
  engine::Node* coinTarget = nullptr;
  float MaxCellSize = 172.0f;
  float CellSpaceX = 5.0f;
  float CellSpaceY = 5.0f;
  float maxGridLayoutWidth = 1024.0f;
  float maxGridLayoutHeight = 900.0f;
  engine::Node* cellContainer = nullptr;
  std::unordered_map<Coordinate2D, engine::Node*, Coordinate2DHash> levelCellDic;
  ObjectPoolSimple* objectPool = nullptr;
  // Every word of the level with its cells, in placement order.
  std::vector<WordCells> LevelPuzzle_CellDictionary;
  engine::Node* hintMarker = nullptr;
  bool buttonCanReSponse = true;
  // The cell side of the current layout.
  float cellSide = 0.0f;

  // A button beside the board (the dictionary button, the bar's) whose rect no cell may cover: the
  // cells shrink only as far as they must, the board moving off centre into the room that leaves
  // when that saves size. A button that slides in and out is taken where it rests once in view
  // (restPosition, its anchored position then), not where the slide has it at layout time. A cell
  // keeps `gap` clear of the button.
  static constexpr float kButtonGap = 24.0f;
  struct KeepClear {
    const engine::Node* node = nullptr;
    std::optional<engine::Vec2> restPosition;
    float gap = kButtonGap;
  };
  std::vector<KeepClear> keepClearOf;
  // Room under the board's rect that is bare most of the time (over the wheel, where the spelled
  // word shows): a board with height to spare is centred between what lies above it (the
  // buttons, or the rect's top) and the foot of that room.
  float roomBelow = 0.0f;

  // The cells of a word of the board; nullptr for a word that is not on it.
  const std::vector<GameLetterGridCell*>* CellsOf(std::string_view word) const;
  GameLetterGridCell* CellAt(Coordinate2D position) const;

  // --- layout and animations ----------------------------------------------------------------
  void SetSubviewLayout(const WordLevel& level);
  void ShowLetterGridWithAnimation();
  void HideLetterGridWithAnimation();

  // --- play ---------------------------------------------------------------------------------
  // The evaluator found a new level word (already recorded as found).
  void OnPickupNewLevelWord(const std::string& word);
  // A found level word was spelled again: its cells shake.
  void OnMatchedWordMatchAgain(const std::string& word);
  void OnGuideViewPresent(const std::string& type);
  void OnGuideViewDismiss(const std::string& type);
  void disableButtonOnGameComplete() { buttonCanReSponse = false; }
  // A tap on a filled cell: gathers the revealed words through it (the cell shows them on the
  // dictionary page).
  std::vector<std::string> ShowWordExplanationAcrossThisGrid(const GameLetterGridCell& cell) const;

  // --- hints --------------------------------------------------------------------------------
  void RandomRevealOneLetter();
  void CheckNewMatchAfterHint();
  void SaveHintWordPiece() const;
  void FetchSavedHintWord();
  void HintOnCell(engine::Node& view);
  void HideHintObject();
  void HintLastWord();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureParts();
  void ReturnAllCell();
  void DetectiveStarWord();
  void CheckUnexpectedMatchWord();
  bool OnNewestLevel() const;
  int32_t ColumnFor(int32_t column) const;
  // The largest side up to `side` at which no cell at `positions` comes within its gap of a
  // keepClearOf button, and the container's move from the board's centre that it takes: up or
  // down to where the board sits centred in the height left to it, else sideways as little as it
  // can.
  struct Fit {
    float side = 0.0f;
    engine::Vec2 offset;
  };
  Fit FitClearOfButtons(float side, const std::vector<Coordinate2D>& positions) const;
  void ForEachGuideCell(std::string_view word, const std::function<void(GameLetterGridCell&)>& action);
  engine::Routine HideRoutine();

  engine::Subscriptions forLife_;
  engine::TimerHandle hintHideTimer_ = 0;
  engine::RoutineHandle hideRoutine_ = 0;
};

}  // namespace Quillet
