/*
 * Builds the crossword board of a level, fits it between the buttons around it, and plays found
 * words, hints and guides on its cells. SetSubviewLayout fills two views of the same pooled cells:
 * levelCellDic by position and LevelPuzzle_CellDictionary by word, where crossing words share one
 * cell pointer. Later steps look cells up there, so both must be filled before stars and saved
 * progress are applied, and both are emptied together. Found words arrive through BoardLinks and
 * hints through RandomRevealOneLetter; either can complete crossing words, which are then reported
 * to MatchedWordHandler.
 */
#include "board/LetterGridLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "audio/SoundKey.h"
#include "audio/SoundManager.h"
#include "board/BoardLinks.h"
#include "board/FlyWordController.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/GameLetterGridCell.h"
#include "board/MatchedWordHandler.h"
#include "board/SceneManagerLinks.h"
#include "content/BackgroundControl.h"
#include "content/ColorConfig.h"
#include "dictionary/WordDictionary.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Utf.h"
#include "state/EconomyRules.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"
#include "uikit/ArrayTool.h"
#include "uikit/ObjectPoolSimple.h"

namespace Quillet {

namespace {

constexpr std::string_view kFirstMeetStarWord = "FirstMeetStarWord";
constexpr std::string_view kFirstEnterGame1 = "FirstEnterGame1";
constexpr std::string_view kFirstEnterGame2 = "FirstEnterGame2";

// The letters of a word, one UTF-16 unit each (as the wheel counts them).
std::vector<std::string> LettersOf(std::string_view word) {
  // Counting bytes would give too many cells: "É" is two bytes in UTF-8 but one unit here, so one
  // cell.
  const std::u16string units = engine::Utf8ToUtf16(word);
  std::vector<std::string> letters;
  letters.reserve(units.size());
  for (const char16_t unit : units) letters.push_back(engine::Utf16ToUtf8(std::u16string_view(&unit, 1)));
  return letters;
}

// Gives at least one part, an empty one for empty text, and keeps empty parts between separators:
// "3,,5" gives "3", "" and "5". The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The language whose case rules turn a stored special word into its board spelling.
std::string CaseLanguage() {
  if (engine::Services::Current().platform == nullptr) return {};
  std::string code = BackgroundControl::GetLanguagePrefix();
  // A prefix of "us_" loses its underscore and then becomes "en", the language code that the case
  // conversion takes.
  if (!code.empty() && code.back() == '_') code.pop_back();
  return code == "us" ? "en" : code;
}

GameEventController* Hub() { return GameEventController::Instance(); }

struct Box {
  float left, right, bottom, top;
  // The comparisons are strict, so boxes that merely share an edge don't meet. SpansLeft keeps
  // such touching moves for the same reason.
  bool Meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// A stretch of moves along one axis, with the gap kept to whatever ends it at either end.
struct Span {
  float lo, hi;
  float loGap = 0.0f, hiGap = 0.0f;
};

// What is left of [lo, hi] once the open stretches `blocked` are taken out (a move that only
// brings two edges together is left in); the ends of [lo, hi] keep `edgeGap`.
std::vector<Span> SpansLeft(float lo, float hi, float edgeGap, std::vector<Span> blocked) {
  // Sorting by low end lets one sweep do the work, with `at` as the first move not yet ruled out.
  // From [-10, 10] with (-4, 2) and (0, 5) blocked, the sweep keeps [-10, -4], skips the overlap,
  // and ends with [5, 10].
  std::sort(blocked.begin(), blocked.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
  std::vector<Span> left;
  float at = lo;
  float atGap = edgeGap;
  for (const Span& b : blocked) {
    // A stretch lying inside an earlier one must not pull `at` back.
    if (b.hi <= at) continue;
    if (b.lo >= hi) break;
    // Equality keeps a stretch of a single move, where the cells fit exactly between two
    // obstacles.
    if (b.lo >= at) left.push_back({at, b.lo, atGap, b.loGap});
    at = b.hi;
    atGap = b.hiGap;
  }
  if (at <= hi) left.push_back({at, hi, atGap, edgeGap});
  return left;
}

// Where a button's rect lies in `space`, taken where it rests when it slides in and out.
Box BoxOf(const LetterGridLayout::KeepClear& button, const engine::Node& space) {
  const engine::Node& node = *button.node;
  std::array<engine::Vec2, 4> corners = node.WorldCorners();
  // A sliding button may be off its place right now, so its corners are worked out again from a
  // copy of its transform set to the rest position. The button itself isn't moved.
  if (button.restPosition && node.Parent() != nullptr) {
    const engine::Node& parent = *node.Parent();
    engine::RectTransform rest = node.Transform();
    rest.anchoredPosition = *button.restPosition;
    // The mirroring has to come before the matrix and rect are computed, or the box would land on
    // the wrong side of a right-to-left parent.
    if (parent.LaysOutRightToLeft()) rest = rest.MirroredX();
    const engine::Rect parentRect = parent.LocalRect();
    const engine::Affine2 m = parent.LocalToWorld() * rest.LocalMatrix(parentRect);
    const engine::Rect r = rest.LocalRect(parentRect);
    corners = {m.Apply(r.Min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.Max()), m.Apply({r.x + r.width, r.y})};
  }
  // Starts inside out, so the first corner sets all four sides. Taking the extremes of four
  // corners also covers a button that is rotated relative to `space`.
  Box box{1e9f, -1e9f, 1e9f, -1e9f};
  for (const engine::Vec2& corner : corners) {
    const engine::Vec2 p = space.InverseTransformPoint(corner);
    box = {std::min(box.left, p.x), std::max(box.right, p.x), std::min(box.bottom, p.y), std::max(box.top, p.y)};
  }
  return box;
}

}  // namespace

// --- parts and lifecycle ---------------------------------------------------------------------

void LetterGridLayout::EnsureParts() {
  engine::Node& root = GetNode();
  // For each part, a field already set wins, then a child of the expected name, then a new node.
  // SetSubviewLayout calls this too, so a layout can be built before Awake has run.
  if (cellContainer == nullptr) {
    cellContainer = root.Find("CellContainer");
    if (cellContainer == nullptr) {
      cellContainer = &root.AddChild("CellContainer");
      cellContainer->Transform().sizeDelta = {0, 0};
    }
  }
  if (objectPool == nullptr) {
    engine::Node* poolNode = root.Find("CellPool");
    if (poolNode != nullptr) objectPool = poolNode->GetComponent<ObjectPoolSimple>();
    if (objectPool == nullptr) {
      if (poolNode == nullptr) poolNode = &root.AddChild("CellPool");
      objectPool = &poolNode->AddComponent<ObjectPoolSimple>(&GameLetterGridCell::BuildPrefab, kInitialPoolCells);
    }
  }
  if (hintMarker == nullptr) {
    hintMarker = root.Find("HintMarker");
    if (hintMarker == nullptr) {
      hintMarker = &root.AddChild("HintMarker");
      hintMarker->Transform().sizeDelta = {112, 144};
      engine::Image& image = hintMarker->AddImage();
      image.sprite = "ui/hint_marker";
      image.raycastTarget = false;
    }
    hintMarker->SetActive(false);
  }
}

void LetterGridLayout::Awake() {
  GameLetterGridCell::RegisterPrefab(engine::Prefabs::Shared());
  EnsureParts();
}

void LetterGridLayout::Start() {
  maxGridLayoutWidth = GetNode().Width();
  maxGridLayoutHeight = GetNode().Height() - 2.0f * CellSpaceY;
  forLife_.Add(BoardLinks::Subscribe(&BoardLinks::pickupNewLevelWordEvent,
                                     [this](const std::string& word) { OnPickupNewLevelWord(word); }));
  forLife_.Add(BoardLinks::Subscribe(&BoardLinks::pickupExistedLevelWordEvent,
                                     [this](const std::string& word) { OnMatchedWordMatchAgain(word); }));
  forLife_.Add(BoardLinks::Subscribe(&BoardLinks::guideViewPresentEvent,
                                     [this](const std::string& type) { OnGuideViewPresent(type); }));
  forLife_.Add(BoardLinks::Subscribe(&BoardLinks::guideViewDismissEvent,
                                     [this](const std::string& type) { OnGuideViewDismiss(type); }));
  forLife_.Add(BoardLinks::Subscribe(&BoardLinks::viewWillDisappearEvent, [this] { HideLetterGridWithAnimation(); }));
  if (GameEventController* hub = Hub()) {
    forLife_.Add(hub->onWordCollectCompleted.Scoped([this] { disableButtonOnGameComplete(); }));
  }
}

// Turns word explanations back on, even if the first guide switched them off and the second was
// not dismissed.
void LetterGridLayout::OnEnable() { buttonCanReSponse = true; }

void LetterGridLayout::OnDisable() { HideHintObject(); }

// --- lookups ---------------------------------------------------------------------------------

const std::vector<GameLetterGridCell*>* LetterGridLayout::CellsOf(std::string_view word) const {
  // A linear search over the words of one level. The result points into
  // LevelPuzzle_CellDictionary, so it must not be kept across a new layout.
  for (const WordCells& entry : LevelPuzzle_CellDictionary) {
    if (entry.word == word) return &entry.cells;
  }
  return nullptr;
}

GameLetterGridCell* LetterGridLayout::CellAt(Coordinate2D position) const {
  const auto it = levelCellDic.find(position);
  return it == levelCellDic.end() ? nullptr : it->second->GetComponent<GameLetterGridCell>();
}

bool LetterGridLayout::OnNewestLevel() const {
  const GameData* data = GameData::Instance();
  // Without GameData the stored level number is used, or 1 if none was stored.
  const int unlocked = data != nullptr ? data->UnlockLevel() : GUITypedStore::GetInt(GameData::currentUnlockLevelKey, 1);
  return LevelData.order == unlocked;
}

int32_t LetterGridLayout::ColumnFor(int32_t column) const {
  // Arabic boards are mirrored: with 5 columns, column 0 goes to 4 and column 1 to 3, so a
  // horizontal word runs from right to left. Positions must pass through here exactly once, since
  // a second pass would undo the mirroring.
  return BackgroundControl::is_ar_language ? LevelData.columnLength - 1 - column : column;
}

// --- layout ----------------------------------------------------------------------------------

void LetterGridLayout::ReturnAllCell() {
  // The nodes go back to the pool through the position map, where a crossing cell occurs once.
  // Going through the words would return it twice. The word entries are cleared as well, because
  // they hold raw pointers to the same cells.
  for (const auto& [position, node] : levelCellDic) objectPool->Return(node);
  levelCellDic.clear();
  LevelPuzzle_CellDictionary.clear();
}

void LetterGridLayout::SetSubviewLayout(const WordLevel& level) {
  EnsureParts();
  const float width = GetNode().Width();
  const float height = GetNode().Height() - 2.0f * CellSpaceY;
  maxGridLayoutWidth = width;
  maxGridLayoutHeight = height;
  LevelData = level;

  const int32_t rows = level.rowLength;
  const int32_t columns = level.columnLength;
  // Comes before the size check, so a level without a size leaves an empty board and not the
  // previous level's cells.
  ReturnAllCell();
  if (rows <= 0 || columns <= 0) {
    engine::Log::Error("LetterGridLayout: level " + std::to_string(level.order) + " has no board size");
    cellSide = 0.0f;
    cellContainer->Transform().sizeDelta = {0, 0};
    return;
  }
  const auto r = static_cast<float>(rows);
  const auto c = static_cast<float>(columns);
  std::vector<Coordinate2D> positions;
  // Collects the occupied positions before cells exist, because the cell side depends on them: a
  // button may lie over an unused corner of the grid. A crossing position is listed twice, which
  // just repeats the same box.
  for (const WordPuzzleItem& item : level.puzzleItems) {
    const auto length = static_cast<int32_t>(LettersOf(item.puzzle).size());
    for (int32_t j = 0; j < length; ++j) {
      const bool vertical = item.direction == PuzzleDirection::Vertical;
      positions.push_back({ColumnFor(vertical ? item.column : item.column + j), vertical ? item.row + j : item.row});
    }
  }
  // The starting side is the largest that fits both ways and stays within MaxCellSize. For a width
  // of 700, 6 columns and gaps of 4, the width allows (700 - 20) / 6, about 113.3. The fit may
  // then shrink it.
  const Fit fit = FitClearOfButtons(
      std::min({(width - CellSpaceX * (c - 1.0f)) / c, (height - CellSpaceY * (r - 1.0f)) / r, MaxCellSize}), positions);
  cellSide = fit.side;
  cellContainer->Transform().anchoredPosition = fit.offset;
  // Counts one gap more than there are columns or rows, as there is also a gap outside the outer
  // cells. The cell positions below and the boxes in FitClearOfButtons use the same sum and must
  // change with it.
  cellContainer->Transform().sizeDelta = {CellSpaceX * (c + 1.0f) + cellSide * c, CellSpaceY * (r + 1.0f) + cellSide * r};

  const engine::Color fillColor = ColorConfig::currentSeriesColor();
  // The prefab keeps its own size and is scaled, so a side of 79 gives 0.5.
  const float scale = cellSide / GameLetterGridCell::kTemplateSide;

  for (const WordPuzzleItem& item : level.puzzleItems) {
    WordCells entry{item.puzzle.str(), {}};
    const std::vector<std::string> letters = LettersOf(item.puzzle);
    entry.cells.reserve(letters.size());
    for (size_t j = 0; j < letters.size(); ++j) {
      const auto offset = static_cast<int32_t>(j);
      const bool vertical = item.direction == PuzzleDirection::Vertical;
      const int32_t row = vertical ? item.row + offset : item.row;
      const int32_t column = ColumnFor(vertical ? item.column : item.column + offset);
      const Coordinate2D position{column, row};

      // A crossing letter reuses the cell the earlier word placed. Revealing it then counts for
      // both words.
      if (GameLetterGridCell* shared = CellAt(position)) {
        entry.cells.push_back(shared);
        continue;
      }
      engine::Node* node = objectPool->New();
      if (node == nullptr) continue;
      levelCellDic.emplace(position, node);
      node->SetParent(*cellContainer);
      auto& t = node->Transform();
      // Anchor and pivot at the top left make positions run right and down, hence the negative y.
      // With a side of 100 and gaps of 4, column 2 starts at 200 + 12 = 212.
      t.SetAnchors({0, 1}, {0, 1});
      t.pivot = {0, 1};
      t.localScale = {scale, scale};
      t.anchoredPosition = {cellSide * position.fx() + CellSpaceX * (position.fx() + 1.0f),
                            -(cellSide * position.fy() + CellSpaceY * (position.fy() + 1.0f))};
      GameLetterGridCell* cell = node->GetComponent<GameLetterGridCell>();
      // A pooled cell may still carry the state of an earlier level, so it is reset before it gets
      // its letter.
      cell->Reset();
      entry.cells.push_back(cell);
      cell->SetViewToOrigin(letters[j], fillColor, false);
    }
    // The second placement gets no entry of its own, which keeps words unique for CellsOf. Its
    // cells stay in levelCellDic, so ReturnAllCell still takes them back.
    if (CellsOf(entry.word) != nullptr) {
      engine::Log::Warning("LetterGridLayout: level " + std::to_string(level.order) + " places " + entry.word + " twice");
      continue;
    }
    LevelPuzzle_CellDictionary.push_back(std::move(entry));
  }

  // Needs the word entries filled above. Levels other than the newest get no stars, and later code
  // relies on that.
  if (OnNewestLevel()) DetectiveStarWord();

  // The words found earlier in this level, as the store has them.
  for (const std::string& word : GameData::stringToList(GUITypedStore::GetString(GameData::matchLevelWordKey, ""))) {
    // A stored word that isn't on this board finds no cells and is passed over.
    if (const auto* cells = CellsOf(word)) {
      for (GameLetterGridCell* cell : *cells) cell->SetViewToFillLetter();
    }
  }
  FetchSavedHintWord();
}

LetterGridLayout::Fit LetterGridLayout::FitClearOfButtons(float side, const std::vector<Coordinate2D>& positions) const {
  // With no cells there is nothing to keep clear, so the side stays as given and the board stays
  // centred.
  if (positions.empty()) return {side, {}};
  // Each button's rect widened by the gap the cells keep to it.
  struct Keep {
    Box box;
    float gap;
  };
  std::vector<Keep> buttons;
  for (const KeepClear& button : keepClearOf) {
    if (button.node == nullptr) continue;
    // Measured in the board's own space, the same one the cell boxes use. Widening the button by
    // its gap turns "keep this distance" into a plain overlap test.
    const Box b = BoxOf(button, GetNode());
    const float g = button.gap;
    buttons.push_back({{b.left - g, b.right + g, b.bottom - g, b.top + g}, g});
  }
  const auto c = static_cast<float>(LevelData.columnLength);
  const auto r = static_cast<float>(LevelData.rowLength);
  const engine::Rect area = GetNode().LocalRect();
  // The cells' rects with the container centred on the board and moved by `offset`.
  auto cellsAt = [&](float s, engine::Vec2 offset) {
    const float w = CellSpaceX * (c + 1.0f) + s * c;
    const float h = CellSpaceY * (r + 1.0f) + s * r;
    const engine::Vec2 centre = area.Center() + offset;
    std::vector<Box> cells;
    cells.reserve(positions.size());
    for (const Coordinate2D& p : positions) {
      const float left = centre.x - w * 0.5f + s * p.fx() + CellSpaceX * (p.fx() + 1.0f);
      // Rows count downwards while y grows upwards, so the row offset is taken from the top edge.
      const float top = centre.y + h * 0.5f - (s * p.fy() + CellSpaceY * (p.fy() + 1.0f));
      cells.push_back({left, left + s, top - s, top});
    }
    return cells;
  };
  // The moves along one axis, within [-room, room] of where `cells` are, at which no cell meets
  // a widened button: a move m is ruled out where (a cell's low edge + m, its high edge + m)
  // overlaps the button's. The board's own edges are CellSpace beyond its outer cells.
  auto allowedMoves = [&](const std::vector<Box>& cells, float room, bool vertical) {
    std::vector<Span> blocked;
    for (const Box& cell : cells) {
      for (const Keep& button : buttons) {
        const Box& b = button.box;
        // A button can block a move along one axis only if it overlaps the cell on the other axis.
        // For an upright move, a cell from 0 to 50 and a button from 80 to 120 rule out the moves
        // between 80 - 50 = 30 and 120 - 0 = 120.
        if (vertical ? (cell.left < b.right && b.left < cell.right) : (cell.bottom < b.top && b.bottom < cell.top)) {
          blocked.push_back(vertical ? Span{b.bottom - cell.top, b.top - cell.bottom, button.gap, button.gap}
                                     : Span{b.left - cell.right, b.right - cell.left, button.gap, button.gap});
        }
      }
    }
    return SpansLeft(-room, room, vertical ? CellSpaceY : CellSpaceX, std::move(blocked));
  };
  // Up or down from where `cells` are: in each stretch of clear moves, where the bare height
  // above the cells (to a button, or the board's top) equals the bare height below them (to a
  // button, or down through roomBelow to the wheel); the stretch leaving the most of it on both
  // sides wins.
  auto centredUpright = [&](const std::vector<Box>& cells, float roomY) -> std::optional<float> {
    std::optional<float> best;
    float bestGap = -1.0f;
    for (const Span& span : allowedMoves(cells, roomY, true)) {
      // The gap is added back to get the real distance to the obstacle, as the button's box was
      // widened by it.
      const float above = span.hi + span.hiGap;
      // roomBelow counts only where the stretch reaches the board's bottom; above a button there
      // is no such extra space. For the stretch [-20, 20] with gaps of 4 and a roomBelow of 30,
      // the limits are 24 and -54, so y is -15 with 39 free on both sides.
      const float below = span.lo - span.loGap - (span.lo <= -roomY ? roomBelow : 0.0f);
      // The midpoint can fall outside the stretch when roomBelow is large, and the clamp brings it
      // back to a move that is clear.
      const float y = std::clamp((above + below) * 0.5f, span.lo, span.hi);
      const float gap = std::min(above - y, y - below);
      // On a tie the lower stretch stays, since they come in ascending order.
      if (gap > bestGap) {
        bestGap = gap;
        best = y;
      }
    }
    return best;
  };
  constexpr float kSideStep = 0.5f;
  // Tries sizes from large to small in half-unit steps and returns at the first that fits. At each
  // size a purely upright move is tried before a sideways one, so the board leaves the horizontal
  // centre before it gives up size.
  for (float s = side; s > kSideStep; s -= kSideStep) {
    // The container includes the outer gaps, so at full size it can be wider than the board. The
    // floor of 0 keeps the range of moves valid; the centred position is then the one candidate.
    const float roomX = std::max(0.0f, (area.width - (CellSpaceX * (c + 1.0f) + s * c)) * 0.5f);
    const float roomY = std::max(0.0f, (area.height - (CellSpaceY * (r + 1.0f) + s * r)) * 0.5f);
    if (const std::optional<float> y = centredUpright(cellsAt(s, {}), roomY)) return {s, {0.0f, *y}};
    // Sideways as little as it takes, then centred upright there.
    std::optional<float> least;
    for (const Span& span : allowedMoves(cellsAt(s, {}), roomX, false)) {
      // Clamping 0 into a stretch gives its move nearest the centre: [12, 30] gives 12 and [-8,
      // -3] gives -3, so -3 is taken.
      const float x = std::clamp(0.0f, span.lo, span.hi);
      if (!least || std::abs(x) < std::abs(*least)) least = x;
    }
    // Neither direction works at this size, so a smaller one is tried.
    if (!least) continue;
    const std::optional<float> y = centredUpright(cellsAt(s, {*least, 0.0f}), roomY);
    // The sideways move was chosen for cells at height 0, so 0 serves as the fallback if the
    // upright search gives nothing.
    return {s, {*least, y.value_or(0.0f)}};
  }
  // Falls back to the full size at the centre, overlapping a button, so that the level can still
  // be shown.
  engine::Log::Warning("LetterGridLayout: level " + std::to_string(LevelData.order) + " cannot keep clear of the buttons");
  return {side, {}};
}

void LetterGridLayout::DetectiveStarWord() {
  const WordDictionary* dictionary = WordDictionary::Instance();
  const std::optional<std::string> found =
      dictionary != nullptr ? dictionary->SpecialWordOf(LevelData.order) : std::nullopt;
  if (!found || found->empty()) return;
  const std::string& special = *found;
  // StarCellsOf gets both the stored spelling and the upper-case one. The case language matters
  // because upper-casing differs between languages, as with the Turkish dotted i.
  const std::string upper = engine::ToUpper(special, CaseLanguage());
  for (const WordPuzzleItem& item : LevelData.puzzleItems) {
    const EconomyRules::StarCells stars = EconomyRules::StarCellsOf(special, upper, item.puzzle.view());
    if (stars == EconomyRules::StarCells::None) continue;
    const auto* cells = CellsOf(item.puzzle);
    if (cells == nullptr || cells->empty()) continue;
    // Either all cells of the word or just its first are marked. The first cell is marked in both
    // cases, which is why the guide and the completion check look at the front cell to recognise a
    // star word.
    if (stars == EconomyRules::StarCells::WholeWord) {
      for (GameLetterGridCell* cell : *cells) cell->SetIsStarWord();
    } else {
      cells->front()->SetIsStarWord();
    }
  }
}

void LetterGridLayout::ShowLetterGridWithAnimation() {
  for (int32_t column = 0; column < LevelData.columnLength; ++column) {
    for (int32_t row = 0; row < LevelData.rowLength; ++row) {
      if (GameLetterGridCell* cell = CellAt({column, row})) cell->ViewWillAppear();
    }
  }
}

void LetterGridLayout::HideLetterGridWithAnimation() {
  // A second request restarts the wave from the last column, so two routines don't run over the
  // same cells.
  StopRoutine(hideRoutine_);
  hideRoutine_ = StartRoutine(HideRoutine());
}

engine::Routine LetterGridLayout::HideRoutine() {
  for (int32_t column = LevelData.columnLength - 1; column >= 0; --column) {
    for (int32_t row = LevelData.rowLength - 1; row >= 0; --row) {
      if (GameLetterGridCell* cell = CellAt({column, row})) cell->ViewWillDisappear();
    }
    // The wait follows each column, even one without cells, so the time to hide depends on the
    // column count alone.
    co_await engine::Wait{kHideColumnStep};
  }
}

// --- play ------------------------------------------------------------------------------------

void LetterGridLayout::CheckUnexpectedMatchWord() {
  MatchedWordHandler* handler = MatchedWordHandler::Instance();
  if (handler == nullptr) return;
  // Words are gathered first and added afterwards, so AddWord doesn't run in the middle of the
  // walk over the entries.
  std::vector<const std::string*> completed;
  for (const WordCells& entry : LevelPuzzle_CellDictionary) {
    if (!handler->isNewMatchWord(entry.word)) continue;
    // Letters still in flight count as covered. Otherwise a crossing word completed by them would
    // be missed, as isReveal alone may not be set yet.
    const bool covered = std::all_of(entry.cells.begin(), entry.cells.end(), [](const GameLetterGridCell* cell) {
      return cell->isReveal || cell->isAboutToReveal;
    });
    if (covered) completed.push_back(&entry.word);
  }
  for (const std::string* word : completed) {
    // Asked again, because adding an earlier word in this loop may have changed the answer.
    if (handler->isNewMatchWord(*word)) handler->AddWord(*word);
  }
}

void LetterGridLayout::OnPickupNewLevelWord(const std::string& word) {
  const auto* found = CellsOf(word);
  if (found == nullptr) {
    engine::Log::Warning("LetterGridLayout: " + word + " is not on the board");
    return;
  }
  // A copy, so the list doesn't depend on the dictionary entry while the handler and other
  // listeners run below.
  const std::vector<GameLetterGridCell*> cells = *found;
  // Must come before CheckUnexpectedMatchWord, which reads this mark to find crossing words that
  // these letters complete.
  for (GameLetterGridCell* cell : cells) cell->MarkAsRevealBeforeAnimationComplete();
  CheckUnexpectedMatchWord();

  // Stars are counted before the letters land (landing fills the cells). A star already on its
  // way (a crossing word found a moment ago) was paid for then.
  int stars = 0;
  if (OnNewestLevel()) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (cells[i]->isReveal || !cells[i]->isStarWord || cells[i]->starDurateAnimation) continue;
      // The delay follows the letter's index and not the number of stars, so a star on the fourth
      // letter waits 3 times kStarStagger.
      cells[i]->AnimateStar(static_cast<double>(i) * kStarStagger, coinTarget);
      ++stars;
    }
  }

  if (FlyWordController* flight = FlyWordController::Instance()) {
    flight->AnimationWordToCell(cells);
  } else {
    // No flight on this screen: the letters appear at once.
    for (GameLetterGridCell* cell : cells) cell->SetViewToFillLetter();
    // Nobody else would announce the end of the animation here, since there is no flight to wait
    // for.
    if (GameEventController* hub = Hub()) hub->InvokeAfterAddWordAnimation();
  }

  // Reported once with the total, so a word with three fresh stars makes one call with 3.
  if (stars > 0) {
    BoardLinks::links().playerRevealStarWord(stars);
  }
}

void LetterGridLayout::OnMatchedWordMatchAgain(const std::string& word) {
  if (const auto* cells = CellsOf(word)) {
    for (GameLetterGridCell* cell : *cells) cell->shakeAnimation();
  }
}

void LetterGridLayout::ForEachGuideCell(std::string_view word, const std::function<void(GameLetterGridCell&)>& action) {
  const auto* cells = CellsOf(word);
  // The word is tried as spelled and then in upper case, because entries are matched exactly as
  // the level spells them.
  if (cells == nullptr) cells = CellsOf(engine::ToUpper(word, CaseLanguage()));
  if (cells == nullptr) return;
  for (GameLetterGridCell* cell : *cells) action(*cell);
}

void LetterGridLayout::OnGuideViewPresent(const std::string& type) {
  if (type == kFirstMeetStarWord) {
    for (const WordCells& entry : LevelPuzzle_CellDictionary) {
      if (entry.cells.empty() || !entry.cells.front()->isStarWord) continue;
      for (GameLetterGridCell* cell : entry.cells) cell->SetViewForGuideAppear();
    }
  } else if (type == kFirstEnterGame1) {
    ForEachGuideCell(GameData::language_first_word, [](GameLetterGridCell& cell) { cell.SetViewForGuideAppear(); });
    // Stays off between the two game guides. Dismissing the second one, or enabling this component
    // again, turns it back on.
    buttonCanReSponse = false;
  } else if (type == kFirstEnterGame2) {
    ForEachGuideCell(GameData::language_second_word, [this](GameLetterGridCell& cell) {
      // The cells share one delay, so the word appears as a whole and not letter by letter.
      After(kGuideSecondWordDelay, [&cell] { cell.SetViewForGuideAppear(); });
    });
  }
}

void LetterGridLayout::OnGuideViewDismiss(const std::string& type) {
  const auto dismiss = [](GameLetterGridCell& cell) { cell.SetViewForGuideDismiss(); };
  if (type == kFirstMeetStarWord) {
    for (const WordCells& entry : LevelPuzzle_CellDictionary) {
      if (entry.cells.empty() || !entry.cells.front()->isStarWord) continue;
      for (GameLetterGridCell* cell : entry.cells) dismiss(*cell);
    }
  } else if (type == kFirstEnterGame1) {
    ForEachGuideCell(GameData::language_first_word, dismiss);
  } else if (type == kFirstEnterGame2) {
    ForEachGuideCell(GameData::language_second_word, dismiss);
    buttonCanReSponse = true;
  }
}

std::vector<std::string> LetterGridLayout::ShowWordExplanationAcrossThisGrid(const GameLetterGridCell& cell) const {
  std::vector<std::string> words;
  if (!buttonCanReSponse) return words;
  for (const WordCells& entry : LevelPuzzle_CellDictionary) {
    // Compares cell addresses, so a crossing cell finds both of its words. Both conditions are
    // needed: a word through the cell that still has covered letters is left out, or the tap would
    // give it away.
    const bool through = std::find(entry.cells.begin(), entry.cells.end(), &cell) != entry.cells.end();
    const bool revealed = std::all_of(entry.cells.begin(), entry.cells.end(),
                                      [](const GameLetterGridCell* c) { return c->isReveal; });
    if (through && revealed) words.push_back(entry.word);
  }
  return words;
}

// --- hints -----------------------------------------------------------------------------------

void LetterGridLayout::RandomRevealOneLetter() {
  MatchedWordHandler* handler = MatchedWordHandler::Instance();
  // The checks run before any event or sound: a finished level gives no hint, a missing balance is
  // logged, and too few coins are reported through FailToHint.
  if (handler == nullptr || handler->levelCompleted()) return;
  GameData* data = GameData::Instance();
  if (data == nullptr || !BoardLinks::links().canChargeHint()) {
    engine::Log::Error("LetterGridLayout: no coin balance to pay a hint with");
    return;
  }
  GameEventController* hub = Hub();
  // A balance equal to the price is enough.
  if (!EconomyRules::CanPayHint(data->CoinBalance(), data->HintPrice())) {
    if (hub != nullptr) hub->FailToHint();
    return;
  }
  if (hub != nullptr) hub->PlayerUseHint();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioEffect(std::string(SoundKey::hint));

  size_t longest = 0;
  for (const WordCells& entry : LevelPuzzle_CellDictionary) longest = std::max(longest, entry.cells.size());
  std::vector<size_t> order(LevelPuzzle_CellDictionary.size());
  // Goes by letter position, not by word: first letters are used up before any second letter, and
  // the shuffle picks among the words at each position. With words of 3 and 5 letters, positions 3
  // and 4 can come from the longer one alone.
  for (size_t position = 0; position < longest; ++position) {
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    ArrayTool::Shuffle(order);
    for (const size_t index : order) {
      const std::vector<GameLetterGridCell*>& cells = LevelPuzzle_CellDictionary[index].cells;
      // Passes over words too short for this position and letters already shown, including those
      // revealed through a crossing word.
      if (position >= cells.size() || cells[position]->isReveal) continue;
      GameLetterGridCell& cell = *cells[position];
      cell.PlayHintAnimation();
      // Filled before the two calls below, since CheckNewMatchAfterHint and SaveHintWordPiece both
      // go by isReveal.
      cell.SetViewToFillLetter();
      // A star already flying was counted when it started, so it isn't reported again. The level
      // needs no check here, as stars are marked on the newest level alone.
      if (cell.isStarWord && !cell.starDurateAnimation) {
        cell.AnimateStar(0.0, coinTarget);
        BoardLinks::links().playerRevealStarWord(1);
      }
      BoardLinks::links().playerUseAHint();
      CheckNewMatchAfterHint();
      // Comes after the match check, so a word this hint has just completed is no longer new and
      // isn't saved as a partial one.
      SaveHintWordPiece();
      return;
    }
  }
}

void LetterGridLayout::CheckNewMatchAfterHint() {
  MatchedWordHandler* handler = MatchedWordHandler::Instance();
  if (handler == nullptr) return;
  std::vector<const std::string*> revealed;
  for (const WordCells& entry : LevelPuzzle_CellDictionary) {
    // Unlike CheckUnexpectedMatchWord, this counts revealed letters alone; a word whose letters
    // are still in flight is left to the other path.
    const bool all = std::all_of(entry.cells.begin(), entry.cells.end(),
                                 [](const GameLetterGridCell* cell) { return cell->isReveal; });
    if (all) revealed.push_back(&entry.word);
  }
  const bool newest = OnNewestLevel();
  bool starSeen = false;
  for (const std::string* word : revealed) {
    if (!handler->isNewMatchWord(*word)) continue;
    handler->AddWord(*word);
    if (newest && !starSeen) {
      const auto* cells = CellsOf(*word);
      starSeen = cells != nullptr && !cells->empty() && cells->front()->isStarWord;
    }
  }
  // An empty word list must not pass for a completed level, and a completion already announced
  // must not switch scenes again.
  if (handler->levelWord.empty() || !handler->levelCompleted() || handler->completionAnnounced()) return;
  // Set before the hub is told, so a listener that leads back here finds the completion already
  // announced.
  handler->SetCompletionAnnounced();
  if (GameEventController* hub = Hub()) hub->LevelCompleted();
  // Waits 1 second if a star word was among the words just completed and 0.5 otherwise, which
  // leaves the star longer on screen.
  After(starSeen ? 1.0 : 0.5, [] { SceneManagerLinks::links().switchToCompleteGameScene(); });
}

void LetterGridLayout::SaveHintWordPiece() const {
  const MatchedWordHandler* handler = MatchedWordHandler::Instance();
  std::string words;
  std::string indexes;
  for (const WordCells& entry : LevelPuzzle_CellDictionary) {
    // Matched words are left out, as SetSubviewLayout restores those from their own key. Without a
    // handler every word with a revealed letter is written.
    if (handler != nullptr && !handler->isNewMatchWord(entry.word)) continue;
    std::string positions;
    for (size_t i = 0; i < entry.cells.size(); ++i) {
      if (!entry.cells[i]->isReveal) continue;
      if (!positions.empty()) positions += ',';
      positions += std::to_string(i);
    }
    if (positions.empty()) continue;
    // The two strings stay in step, one index group per word: CAT with letters 0 and 2 shown and
    // DOG with letter 1 give "CAT,DOG" and "0,2|1". FetchSavedHintWord pairs them by order, so a
    // separator changed here must change there too.
    if (!words.empty()) {
      words += ',';
      indexes += '|';
    }
    words += entry.word;
    indexes += positions;
  }
  if (words.empty()) return;
  GUITypedStore::SetString(GameData::HintWordSaveKey, words);
  GUITypedStore::SetString(GameData::HintWordIndexSaveKey, indexes);
}

void LetterGridLayout::FetchSavedHintWord() {
  if (!GUITypedStore::HasKey(GameData::HintWordSaveKey)) return;
  const std::string wordText = GUITypedStore::GetString(GameData::HintWordSaveKey, "");
  const std::string indexText = GUITypedStore::GetString(GameData::HintWordIndexSaveKey, "");
  // The parts are views into the two strings above, which therefore have to stay alive through the
  // loop.
  const std::vector<std::string_view> words = Split(wordText, ',');
  const std::vector<std::string_view> groups = Split(indexText, '|');
  // Stops at the shorter list, so a word without an index group is ignored.
  for (size_t i = 0; i < words.size() && i < groups.size(); ++i) {
    const auto* cells = CellsOf(words[i]);
    if (cells == nullptr) continue;  // not on this board: never written by the game, skipped
    for (const std::string_view item : Split(groups[i], ',')) {
      size_t position = 0;
      const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), position);
      // The whole item must be a number inside the word. For a word of 3 letters, "2" is used,
      // while "", "2x" and "3" are skipped.
      if (error != std::errc() || end != item.data() + item.size() || position >= cells->size()) continue;
      (*cells)[position]->SetViewToFillLetter();
    }
  }
}

void LetterGridLayout::HintOnCell(engine::Node& view) {
  if (hintMarker == nullptr) return;
  hintMarker->SetActive(false);
  hintMarker->SetWorldPosition(view.WorldPosition());
  // Moves the marker behind its siblings in order, so it is drawn over the cells.
  hintMarker->SetAsLastSibling();
  hintMarker->SetActive(true);
  // Without this, the timer of an earlier hint would hide the marker too soon on its new cell.
  CancelTimer(hintHideTimer_);
  hintHideTimer_ = After(kHintMarkerTime, [this] {
    // The timer has fired, so its handle is cleared and a later call doesn't cancel a stale one.
    hintHideTimer_ = 0;
    HideHintObject();
  });
}

void LetterGridLayout::HideHintObject() {
  if (hintMarker != nullptr) hintMarker->SetActive(false);
}

void LetterGridLayout::HintLastWord() {
  const MatchedWordHandler* handler = MatchedWordHandler::Instance();
  // Acts only when exactly one word is left to find; with more words open, or none, nothing
  // happens.
  if (handler == nullptr || handler->unMatchedLevelWord.size() != 1) return;
  const auto* cells = CellsOf(handler->unMatchedLevelWord.front());
  if (cells == nullptr) return;
  for (size_t i = 0; i < cells->size(); ++i) {
    GameLetterGridCell* cell = (*cells)[i];
    // The frames come on one after another: the first letter with no delay, the fourth after 3
    // times kAttentionStagger.
    After(static_cast<double>(i) * kAttentionStagger, [cell] { cell->SetViewToAttention(); });
  }
}

}  // namespace Quillet
