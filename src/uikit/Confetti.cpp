/*
 * Throws pieces and steps their motion, keeping them in a pool that never shrinks. Burst takes a
 * dead slot or adds one, rolls its motion and look, and switches its node on; Advance, driven by
 * Update, ages, moves and fades the live pieces and switches the expired ones off. The alive flag
 * and the node's active state change together, and the flag is what frees a slot for reuse.
 */
#include "uikit/Confetti.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace Quillet {

namespace {

constexpr float kFadeShare = 0.3f;     // the last part of a piece's life fades it out
constexpr float kDrag = 0.9f;          // share of the speed kept per second (air)
constexpr float kFlutter = 60.0f;      // side-to-side drift, canvas units per second
constexpr int kSparkleEvery = 6;       // one piece in so many is a sparkle

}  // namespace

// Gives the first dead slot, or appends a new one with its own child node. The reference points
// into the vector, so it holds only until a later call grows it. The slot comes back still dead:
// until the caller sets alive, another call returns the same one.
Confetti::Piece& Confetti::FreePiece() {
  for (Piece& piece : pieces_) {
    if (!piece.alive) return piece;
  }
  engine::Node& node = GetNode().AddChild("Piece" + std::to_string(pieces_.size()));
  engine::Image& image = node.AddImage();
  image.raycastTarget = false;
  node.SetActive(false);
  Piece piece;
  piece.node = &node;
  pieces_.push_back(piece);
  return pieces_.back();
}

void Confetti::Burst(engine::Random& random, engine::Vec2 origin, int count, float spreadDegrees, float minSpeed,
                     float maxSpeed, const std::vector<engine::Color>& colours) {
  for (int i = 0; i < count; ++i) {
    Piece& piece = FreePiece();
    // 90 degrees is straight up, so a spread of 30 gives angles from 60 to 120. Each roll advances
    // the generator, so adding, dropping or reordering one changes the rolls after it under the
    // same seed.
    const float angle = (90.0f + random.Range(-spreadDegrees, spreadDegrees)) * std::numbers::pi_v<float> / 180.0f;
    const float speed = random.Range(minSpeed, maxSpeed);
    piece.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    piece.spin = random.Range(-540.0f, 540.0f);
    // The head start leaves between 1.9 and 2.2 seconds of flight.
    piece.age = random.Range(0.0f, 0.3f);  // not all fade together
    piece.flutter = random.Range(0.0f, 6.28f);
    piece.alive = true;

    engine::Node& node = *piece.node;
    engine::Image& image = node.AddImage();
    // Index 0 counts, so even a burst of one has a sparkle; a burst of 20 has four (0, 6, 12 and
    // 18).
    const bool sparkle = i % kSparkleEvery == 0;
    if (sparkle) {
      image.sprite = "ui/sparkle";
      image.cornerRadius = 0.0f;
      // Setting the whole colour, here and in the other branch, also undoes the alpha faded during
      // the slot's previous life.
      image.color = engine::Color::White();
      const float side = random.Range(44.0f, 64.0f);
      node.Transform().sizeDelta = {side, side};
    } else {
      image.sprite.clear();
      const float w = random.Range(16.0f, 26.0f);
      image.cornerRadius = 4.0f;
      image.color = colours.empty() ? engine::Color::White()
                                    : colours[static_cast<size_t>(random.Range(0, static_cast<int>(colours.size())))];
      node.Transform().sizeDelta = {w, w * random.Range(1.4f, 2.0f)};
    }
    node.Transform().anchoredPosition = origin;
    node.Transform().localRotation = random.Range(0.0f, 360.0f);
    // Advance leaves the width at some point of its swing, so a reused piece needs its scale back.
    node.Transform().localScale = {1, 1};
    node.SetActive(true);
  }
}

int Confetti::Alive() const {
  int alive = 0;
  for (const Piece& piece : pieces_) alive += piece.alive ? 1 : 0;
  return alive;
}

void Confetti::Clear() {
  for (Piece& piece : pieces_) {
    piece.alive = false;
    if (piece.node != nullptr) piece.node->SetActive(false);
  }
}

void Confetti::Advance(float seconds) {
  if (seconds <= 0.0f) return;
  // The power ties drag to elapsed time, not to the number of frames: two steps of 0.5 s keep
  // 0.949 each, 0.9 together.
  const float keep = std::pow(kDrag, seconds);
  for (Piece& piece : pieces_) {
    if (!piece.alive) continue;
    piece.age += seconds;
    if (piece.age >= kLife) {
      piece.alive = false;
      piece.node->SetActive(false);
      continue;
    }
    piece.velocity.y += kGravity * seconds;
    piece.velocity = piece.velocity * keep;
    auto& t = piece.node->Transform();
    const float drift = std::sin(piece.flutter + piece.age * 7.0f) * kFlutter;
    // Drift is added to the position only; put into the velocity it would build up from frame to
    // frame.
    t.anchoredPosition = t.anchoredPosition + (piece.velocity + engine::Vec2{drift, 0.0f}) * seconds;
    t.localRotation += piece.spin * seconds;
    // Turning over in the air: the width swings as the piece spins about its long side.
    t.localScale.x = std::cos(piece.flutter + piece.age * 9.0f);
    const float fadeFrom = kLife * (1.0f - kFadeShare);
    // The fade runs from 1.54 s to 2.2 s, so at 1.87 s alpha is 0.5. It replaces any alpha the
    // given colour had.
    const float alpha = piece.age <= fadeFrom ? 1.0f : 1.0f - (piece.age - fadeFrom) / (kLife * kFadeShare);
    piece.node->AddImage().color.a = alpha;
  }
}

void Confetti::Update() { Advance(static_cast<float>(GetScene().DeltaTime())); }

}  // namespace Quillet
