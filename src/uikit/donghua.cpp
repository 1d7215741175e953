/*
 * Starts an endless animation on its own node when enabled, chosen by Type; a Type outside 0 to 3
 * starts nothing. A kept tween that is still active is restarted rather than built again.
 * suDongh() is separate and plays once.
 */
#include "uikit/donghua.h"

#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"

namespace Quillet {

void donghua::OnEnable() {
  if (tween.IsActive()) {
    tween.Restart();
    return;
  }
  Create();
}

void donghua::Create() {
  engine::Node& node = GetNode();
  switch (Type) {
    case 0:
      // A zerotype of 1 asks for 360 degrees in ten seconds, and -1 turns the other way.
      tween = engine::TweenRotation(node, zerotype * 360.0f, 10.0);
      tween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
      break;
    case 1:
      tween = engine::TweenImageAlpha(node, 0.0f, 1.0);
      tween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
      break;
    case 2:
      // Starting at 0.99 makes the Yoyo loop swing evenly around the natural height, up to 1.01
      // and back.
      node.Transform().localScale = {1.0f, 0.99f};
      tween = engine::TweenScaleY(node, 1.01f, 1.6);
      tween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
      break;
    case 3: {
      // Not kept: each enabling starts a new pulse.
      engine::Sequence pulse = node.GetScene().GetTweens().NewSequence(&node);
      pulse.Append(engine::TweenScale(node, 1.05f, 0.3).SetEase(engine::Ease::Linear));
      pulse.Append(engine::TweenScale(node, 0.95f, 0.3).SetEase(engine::Ease::Linear));
      // Ending at 1.0 lets the loop start again without a jump on a node whose normal scale is 1.
      pulse.Append(engine::TweenScale(node, 1.0f, 0.3).SetEase(engine::Ease::Linear));
      pulse.SetLoops(-1, engine::LoopType::Restart);
      break;
    }
    default:
      break;
  }
}

void donghua::suDongh() {
  engine::Node& node = GetNode();
  engine::Sequence squash = node.GetScene().GetTweens().NewSequence(&node);
  squash.Append(engine::TweenScaleY(node, 1.05f, 0.1));
  squash.Append(engine::TweenScaleY(node, 0.95f, 0.1));
  squash.Append(engine::TweenScaleY(node, 1.0f, 0.1));
}

}  // namespace Quillet
