#pragma once
// A burst of confetti: small coloured pieces (and a few sparkles) thrown up from a point, falling
// under gravity while they spin and flutter, fading out at the end of their life. The pieces are
// children of this component's node, made once and reused by the next burst; the dice are the
// engine's seedable generator, so a replayed session throws the same confetti.

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
class Random;
}  // namespace engine

namespace Quillet {

class Confetti final : public engine::Component {
 public:
  static constexpr float kGravity = -2200.0f;  // canvas units per second squared
  static constexpr float kLife = 2.2f;          // seconds

  struct Piece {
    engine::Node* node = nullptr;
    engine::Vec2 velocity;
    float spin = 0.0f;   // degrees per second
    float age = 0.0f;
    float flutter = 0.0f;  // phase of the side-to-side drift
    bool alive = false;
  };

  // Throws `count` pieces from `origin` (in this node's space), upwards within `spreadDegrees`
  // of straight up, at speeds between `minSpeed` and `maxSpeed`, in the given colours.
  void Burst(engine::Random& random, engine::Vec2 origin, int count, float spreadDegrees, float minSpeed,
             float maxSpeed, const std::vector<engine::Color>& colours);
  // The pieces still in the air.
  int Alive() const;
  void Clear();

  // Moves the pieces by `seconds`; Update calls it with the frame's time.
  void Advance(float seconds);

  const std::vector<Piece>& Pieces() const { return pieces_; }

 protected:
  void Update() override;
  void OnDisable() override { Clear(); }

 private:
  Piece& FreePiece();

  std::vector<Piece> pieces_;
};

}  // namespace Quillet
