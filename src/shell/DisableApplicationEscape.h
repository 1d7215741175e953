#pragma once
// Keeps the back key locked while it is enabled (a screen or popup that must not be left with
// the back key puts one on its node).

#include "engine/Component.h"
#include "engine/Event.h"

namespace Quillet {

class DisableApplicationEscape final : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription relock_;
};

}  // namespace Quillet
