/*
 * Forwards right-to-left detection and shaping to the current text backend, skipping the shaper
 * when detection finds nothing.
 */
#include "engine/TextShaper.h"

#include "engine/TextBackend.h"

namespace engine {

bool ContainsRightToLeft(std::string_view utf8) { return CurrentTextBackend().ContainsRightToLeft(utf8); }

std::string ShapeRightToLeft(std::string_view utf8) {
  if (!ContainsRightToLeft(utf8)) return std::string(utf8);
  return CurrentTextBackend().ShapeRightToLeft(utf8);
}

}  // namespace engine
