#pragma once
// Finds a flash in a run of frames: one frame much brighter or much darker than both the frame
// before and the frame after it, which the eye sees as a flicker. A fade, however quick, moves
// one way and is not a flash; a step that stays (a shade coming up) is not one either.

#include <optional>
#include <string>
#include <vector>

namespace headless {

struct Flash {
  int frame = 0;       // index into the brightness list
  double before = 0;   // brightness of the frames around it and of the frame itself
  double at = 0;
  double after = 0;
};

// Mean brightness per frame, 0..255. `jump` is the least difference to both neighbours that
// counts (in the same units). The first flash found, or none.
std::optional<Flash> FindFlash(const std::vector<double>& brightness, double jump);

// "frame 12 is brighter than both neighbours: 48.0 -> 131.2 -> 48.1"
std::string DescribeFlash(const Flash& flash);

}  // namespace headless
