#pragma once
// The design canvas and the world space of the orthographic camera that looks at it.
//
// Screens are laid out on a 1080 x 1920 canvas. The camera is centred on the canvas with a
// half-height of 5 world units, so one world unit is a tenth of the canvas height (192 canvas
// units on the design canvas). Canvas points are given with the origin at the top left and y
// growing downwards (how pointers report them); world points have the origin at the canvas centre
// and y growing upwards.

#include "engine/Geometry.h"

namespace engine {

struct DesignCanvas {
  static constexpr float kDesignWidth = 1080.0f;
  static constexpr float kDesignHeight = 1920.0f;
  static constexpr float kWorldHalfHeight = 5.0f;

  Vec2 size{kDesignWidth, kDesignHeight};

  // The canvas a screen of width x height pixels lays its screens out on: the design canvas
  // widened or heightened to the screen's shape (a phone of that shape gets the same).
  static constexpr Vec2 ForOutput(int width, int height) {
    if (width <= 0 || height <= 0) return {kDesignWidth, kDesignHeight};
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (aspect > kDesignWidth / kDesignHeight) return {kDesignHeight * aspect, kDesignHeight};
    return {kDesignWidth, kDesignWidth / aspect};
  }

  // Canvas units per world unit (192 on the design canvas).
  constexpr float UnitsPerWorldUnit() const { return size.y / (2.0f * kWorldHalfHeight); }
  // Half the visible world width and height (2.8125 x 5 on the design canvas).
  constexpr Vec2 WorldHalfExtents() const { return {size.x * 0.5f / UnitsPerWorldUnit(), kWorldHalfHeight}; }

  constexpr Vec2 ToWorld(Vec2 canvasTopLeft) const {
    const float k = UnitsPerWorldUnit();
    return {(canvasTopLeft.x - size.x * 0.5f) / k, (size.y * 0.5f - canvasTopLeft.y) / k};
  }
  constexpr Vec2 ToCanvas(Vec2 world) const {
    const float k = UnitsPerWorldUnit();
    return {world.x * k + size.x * 0.5f, size.y * 0.5f - world.y * k};
  }
};

}  // namespace engine
