/*
 * Works out how far the player is into the current chapter and writes it to the nodes of the home
 * screen. Refresh takes the reached level and the catalogue size, has Progress turn them into
 * chapter, done and total, and fills the plate from those; the play button's lines depend on
 * GameData instead. The nodes are plain pointers set from outside.
 */
#include "progress/HomeProgressView.h"

#include <algorithm>
#include <string>

#include "content/BackgroundControl.h"
#include "content/LevelData.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "progress/ChapterRange.h"
#include "progress/LabelText.h"
#include "progress/LevelReplay.h"
#include "state/GameData.h"
#include "uikit/GUITextTool.h"

namespace Quillet {

HomeProgressView::ChapterProgress HomeProgressView::Progress(int32_t reached, int32_t catalogueSize) {
  // A reached level past the end counts as the last one: 57 of 50 becomes 50. A size of zero or
  // less sets no upper limit, and the result is at least 1.
  const int32_t level = std::max(1, catalogueSize > 0 ? std::min(reached, catalogueSize) : reached);
  const ChapterRange range = ChapterRange::OfLevel(level);
  ChapterProgress progress;
  progress.chapter = range.chapter;
  progress.total = range.LastShownLevel(catalogueSize) - range.firstLevel + 1;
  // The reached level itself is not counted as done. In a chapter showing levels 31 to 40, level
  // 33 gives 2 done of 10.
  progress.done = std::clamp(level - range.firstLevel, 0, progress.total);
  return progress;
}

std::string HomeProgressView::ChapterTitle(int32_t chapter, bool rightToLeft) {
  const std::string& text = GameData::language_chapter_x;
  // Without a text for the title the bare number still names the chapter.
  if (text.empty()) return std::to_string(chapter);
  if (rightToLeft) return std::to_string(chapter) + " " + engine::ShapeRightToLeft(text);
  return GUITextTool::Format(text, std::to_string(chapter));
}

void HomeProgressView::Refresh() {
  const LevelData* levels = LevelData::Instance();
  const int32_t count = levels != nullptr ? levels->LevelCount() : 0;
  const ChapterProgress progress = Progress(LevelReplay::ReachedLevel(), count);
  const bool rtl = BackgroundControl::is_ar_language;
  const ChapterRange range = ChapterRange::OfChapter(progress.chapter);

  SetLabel(chapterTitle, ChapterTitle(progress.chapter, rtl));
  SetLabel(chapterCount, std::to_string(progress.done) + "/" + std::to_string(progress.total));
  if (chapterBar != nullptr) {
    // The fill spans its share of the track from its start (the layout mirrors it right to left).
    const float share = progress.total > 0 ? static_cast<float>(progress.done) / static_cast<float>(progress.total) : 0.0f;
    // An empty bar is switched off rather than drawn at zero width. For 2 of 10 the anchors run
    // from 0 to 0.2, and the zero size delta makes the fill exactly that fifth of the track.
    chapterBar->SetActive(share > 0.0f);
    chapterBar->Transform().SetAnchors({0.0f, 0.0f}, {share, 1.0f});
    chapterBar->Transform().sizeDelta = {0.0f, 0.0f};
    chapterBar->Transform().anchoredPosition = {0.0f, 0.0f};
  }
  if (chapterPicture != nullptr) {
    // Picture and frame colour both come from the chapter's first level, so they stay the same
    // throughout the chapter.
    if (engine::Image* picture = chapterPicture->GetImage()) picture->sprite = BackgroundControl::BackgroundSprite(range.firstLevel);
  }
  if (chapterFrame != nullptr) {
    if (engine::Image* frame = chapterFrame->GetImage()) frame->color = BackgroundControl::ColorByLevel(range.firstLevel);
  }
  // Right to left the layout mirrors the plate (picture right, texts right-aligned, arrow left);
  // only the arrow's glyph is turned here.
  SetLabel(chapterArrow, rtl ? "\u2039" : "\u203A");

  // The first-play caption says "Play": the level it opens goes on the line below.
  const GameData* data = GameData::Instance();
  // Without game data the player counts as new and the line names level 1.
  const bool firstPlay = data == nullptr || data->NeverPlayBefore();
  const int32_t unlocked = data != nullptr ? data->UnlockLevel() : 1;
  if (playLevel != nullptr) {
    playLevel->SetActive(firstPlay);
    if (firstPlay) {
      SetLabel(playLevel, rtl ? std::to_string(unlocked) + " " + engine::ShapeRightToLeft(GameData::language_level_x)
                              : GUITextTool::Format(GameData::language_level_x, std::to_string(unlocked)));
    }
  }
  // Both heights are set each time, so the caption comes back down from 26 to 6 once the level
  // line is gone.
  if (playCaption != nullptr) playCaption->Transform().anchoredPosition.y = firstPlay ? kCaptionRaised : kCaptionCentred;
}

}  // namespace Quillet
