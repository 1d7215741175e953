#pragma once
// The screens of the main scene. The values index the per-screen tables of the scene manager and
// the interface controller (one entry per value, Undefined included), so they are fixed.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quillet {

enum class SceneType : int32_t {
  Home = 0,
  GamePlay = 1,
  GameComplete = 2,
  LevelSelect = 3,
  ChapterSelect = 4,
  Undefined = 6,  // the "previous" screen of the first switch
};

// Size of a table indexed by SceneType.
inline constexpr size_t kSceneTypeSlots = 7;

constexpr size_t SceneSlot(SceneType type) { return static_cast<size_t>(type); }

constexpr std::string_view SceneTypeName(SceneType type) {
  switch (type) {
    case SceneType::Home: return "Home";
    case SceneType::GamePlay: return "GamePlay";
    case SceneType::GameComplete: return "GameComplete";
    case SceneType::LevelSelect: return "LevelSelect";
    case SceneType::ChapterSelect: return "ChapterSelect";
    case SceneType::Undefined: return "Undefined";
  }
  return "Undefined";
}

}  // namespace Quillet
