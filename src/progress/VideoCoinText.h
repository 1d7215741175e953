#pragma once
// The caption of the rewarded-video button: "+" and the configured video reward ("+25"), set when
// it first updates (or as soon as the configuration is applied, if it was not yet).

#include <string>

#include "engine/Component.h"

namespace Quillet {

class VideoCoinText final : public engine::Component {
 public:
  static std::string Caption(float videoRewardCoins);

 protected:
  void Start() override;

 private:
  engine::Routine ShowWhenConfigured();
};

}  // namespace Quillet
