#pragma once
// A looping ornament picked by Type: a slow full turn (0), a blinking image (1), a breathing
// stretch (2) or a pulse (3). It restarts its loop each time it is enabled and pauses when
// disabled. suDongh plays one short squash.

#include "engine/Component.h"
#include "engine/Tween.h"

namespace Quillet {

class donghua final : public engine::Component {
 public:
  engine::TweenHandle tween;
  int Type = 0;
  float zerotype = 1.0f;  // turn direction and count for Type 0

  void Pause() { tween.Pause(); }
  void Restart() { tween.Restart(); }
  void suDongh();

 protected:
  void OnEnable() override;
  void OnDisable() override { tween.Pause(); }

 private:
  void Create();
};

}  // namespace Quillet
