#include "uikit/Confetti.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace Quillet {
namespace {

// A burst rises, falls back under gravity, fades at the end of its life and is gone by then; the
// next burst reuses the pieces, and the same seed throws the same confetti.
TEST(ConfettiTest, ABurstRisesFallsFadesAndItsPiecesAreReused) {
  const auto throwOnce = [](engine::Scene& scene, std::uint64_t seed) -> Confetti& {
    Confetti& confetti = scene.Root().AddChild("Confetti").AddComponent<Confetti>();
    engine::Random random(seed);
    confetti.Burst(random, {0, 0}, 20, 20.0f, 1500.0f, 2000.0f, {engine::Color::White()});
    return confetti;
  };
  engine::Scene scene;
  Confetti& confetti = throwOnce(scene, 7);
  ASSERT_EQ(confetti.Alive(), 20);
  const auto highest = [&confetti] {
    float y = -1e9f;
    for (const auto& piece : confetti.Pieces()) {
      if (piece.alive) y = std::max(y, piece.node->Transform().anchoredPosition.y);
    }
    return y;
  };
  confetti.Advance(0.3f);
  const float risen = highest();
  EXPECT_GT(risen, 200.0f);
  confetti.Advance(1.5f);  // near the end of their life: all still in the air, fading
  EXPECT_EQ(confetti.Alive(), 20);
  EXPECT_LT(highest(), risen * 0.5f) << "falling back";
  for (const auto& piece : confetti.Pieces()) EXPECT_LT(piece.node->AddImage().color.a, 1.0f);
  confetti.Advance(Confetti::kLife);
  EXPECT_EQ(confetti.Alive(), 0);
  for (const auto& piece : confetti.Pieces()) EXPECT_FALSE(piece.node->ActiveSelf());

  engine::Random random(7);
  confetti.Burst(random, {0, 0}, 20, 20.0f, 1500.0f, 2000.0f, {engine::Color::White()});
  EXPECT_EQ(confetti.GetNode().ChildCount(), 20u) << "the pieces are reused";

  engine::Scene other;
  Confetti& again = throwOnce(other, 7);
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(again.Pieces()[i].velocity.x, confetti.Pieces()[i].velocity.x) << i;
  }
}

}  // namespace
}  // namespace Quillet
