/*
 * Handle translates each SDL event as it arrives, and ApplyForStep later feeds the queued results
 * to the engine's Input, one step's share at a time. Pausing bypasses that queue: SetPaused acts
 * at once on the sound and the engine. Two views of the button therefore coexist. mouseHeld_ and
 * fingerDown_ follow the latest event, while appliedHeld_ is what the engine was last told, and
 * they differ while a change is still queued. Positions are converted when queued, so SetGeometry
 * has to be current before Handle runs.
 */
#include "platform/sdl/WindowEvents.h"

#include "engine/Engine.h"
#include "platform/sdl/MixerAudioBackend.h"

namespace sdl {

void EventTranslator::Pointer(bool held, float outputX, float outputY) {
  queue_.push_back({false, held, viewport_.ToCanvas(outputX, outputY)});
}

// A queue of move A, press B, release C takes three steps: the first applies A and stops in front
// of the press, the second applies B, the third C.
void EventTranslator::ApplyForStep() {
  engine::Input& input = engine_.GetInput();
  bool moved = false;
  while (!queue_.empty()) {
    // Copied, not referenced, because pop_front destroys the element before it is used.
    const Queued next = queue_.front();
    // Back entries carry held = false, so without the first test a back key during a drag would
    // count as a release.
    const bool change = !next.back && next.held != appliedHeld_;
    // A press or release waits for a step of its own, so this one sees the position before it.
    if (change && moved) return;
    queue_.pop_front();
    // The back key neither sets moved nor ends the step, so it shares a step with the pointer
    // samples around it.
    if (next.back) {
      input.PressBack();
      continue;
    }
    input.SetPointer(next.held, next.at);
    moved = true;
    if (change) {
      appliedHeld_ = next.held;
      return;
    }
  }
}

void EventTranslator::SetPaused(bool paused) {
  // One transition can arrive as several events, such as minimised and then hidden; only the first
  // reaches the sound and the engine.
  if (paused == paused_) return;
  paused_ = paused;
  if (audio_) audio_->SetPaused(paused);
  engine_.SetApplicationPaused(paused);
}

bool EventTranslator::Handle(const SDL_Event& e) {
  // Mouse positions come in window points: at 2 pixels per point, (100, 50) becomes (200, 100) in
  // the output.
  const float k = pixelsPerPoint_;
  switch (e.type) {
    case SDL_QUIT:
      return false;
    // Touches also arrive as synthetic mouse events; those are skipped so that a finger counts once.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
        mouseHeld_ = true;
        Pointer(true, static_cast<float>(e.button.x) * k, static_cast<float>(e.button.y) * k);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_) {
        Pointer(mouseHeld_, static_cast<float>(e.motion.x) * k, static_cast<float>(e.motion.y) * k);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was taken, so one whose press was ignored during a
      // touch queues nothing.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseHeld_) {
        mouseHeld_ = false;
        Pointer(false, static_cast<float>(e.button.x) * k, static_cast<float>(e.button.y) * k);
      }
      break;
    // Finger positions are fractions of the window; only the first finger down is the pointer.
    case SDL_FINGERDOWN:
      if (!fingerDown_ && !mouseHeld_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        Pointer(true, e.tfinger.x * static_cast<float>(viewport_.width), e.tfinger.y * static_cast<float>(viewport_.height));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        Pointer(true, e.tfinger.x * static_cast<float>(viewport_.width), e.tfinger.y * static_cast<float>(viewport_.height));
      }
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        Pointer(false, e.tfinger.x * static_cast<float>(viewport_.width), e.tfinger.y * static_cast<float>(viewport_.height));
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are dropped, so holding the key down gives a single back press.
      if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        queue_.push_back({true, false, {}});
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) SetPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        SetPaused(false);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace sdl
