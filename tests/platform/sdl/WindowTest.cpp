// Window events become engine input and lifecycle; the window loop runs on SDL's offscreen video
// driver (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/FixedStep.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowEvents.h"

namespace {

// Feeds hand-made SDL events through an event translator into an engine and reads the result back
// one step at a time, so each check sees what a scene would see in that step. The translator
// queues changes, which is why several events may be handled before the first step is taken.
// Further tests cover the pieces around it: the fixed-step clock, window size parsing and the
// canvas shape. The last group runs the whole window loop with real scenes and compares the GPU
// renderer's pixels with the software renderer's. Those tests change process-wide state, namely
// the video driver variable and the resource root.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike mouse positions, which are in
// window points. The translator therefore scales them by the window's size and not by pixels per
// point.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

// SDL keeps the kind of window event in a single byte beside the common type, hence the narrowing
// cast.
SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

class EventsTest : public ::testing::Test {
 protected:
  EventsTest() : events_(engine_, nullptr) {
    // A 540 x 960 window with 2 pixels per point (a high-density screen): 1080 x 1920 pixels.
    events_.SetGeometry(sdl::FitCanvas({1080, 1920}, 1080, 1920), 2.0f);
  }
  // The next step's input, as the window loop hands it over.
  engine::Input& Latched() {
    // The queued changes for one step must reach the input before BeginFrame latches them, or they
    // would show up a step late. Every call returns the same Input object, so a reference kept
    // from an earlier call shows the newest step: finish checking one step before asking for the
    // next.
    events_.ApplyForStep();
    engine_.GetInput().BeginFrame();
    return engine_.GetInput();
  }
  // Declared before events_, whose constructor takes it: members are built in this order and
  // destroyed in reverse, so the engine outlives the translator.
  engine::Engine engine_;
  sdl::EventTranslator events_;
};

TEST_F(EventsTest, MouseIsThePrimaryPointerInCanvasPoints) {
  events_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
  engine::Input& down = Latched();
  EXPECT_TRUE(down.PointerDown());
  // The click at 270, 480 points is doubled by the 2 pixels per point to 540, 960, and the canvas
  // matches the pixels one to one.
  EXPECT_FLOAT_EQ(down.PointerPosition().x, 540);
  EXPECT_FLOAT_EQ(down.PointerPosition().y, 960);
  events_.Handle(MouseMotion(100, 200));
  engine::Input& held = Latched();
  EXPECT_TRUE(held.PointerHeld());
  EXPECT_FLOAT_EQ(held.PointerPosition().x, 200);
  EXPECT_FLOAT_EQ(held.PointerPosition().y, 400);
  events_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 200));
  EXPECT_TRUE(Latched().PointerUp());
  // Touches echoed as mouse events are not a second pointer.
  events_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(Latched().PointerHeld());
}

TEST_F(EventsTest, FirstFingerDownIsThePointerAndOthersAreIgnored) {
  // On the 1080 x 1920 canvas, 0.5 and 0.25 become 540 and 480. Finger 8 comes down before any
  // step has run, so the choice of pointer rests on the order of arrival and not on which step saw
  // it.
  events_.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  events_.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
  engine::Input& down = Latched();
  EXPECT_TRUE(down.PointerDown());
  EXPECT_FLOAT_EQ(down.PointerPosition().x, 540);
  EXPECT_FLOAT_EQ(down.PointerPosition().y, 480);
  // Finger 8 moving and lifting must neither move nor release the pointer that finger 7 holds.
  events_.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
  events_.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  engine::Input& still = Latched();
  EXPECT_TRUE(still.PointerHeld());
  EXPECT_FLOAT_EQ(still.PointerPosition().x, 540);
  // A lift carries its own position: 0.25 x 1080 gives 270, though no motion event brought the
  // finger there.
  events_.Handle(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
  engine::Input& up = Latched();
  EXPECT_TRUE(up.PointerUp());
  EXPECT_FLOAT_EQ(up.PointerPosition().x, 270);
}

TEST_F(EventsTest, APressAndAReleaseInOneDrawnFrameEachGetAStep) {
  // A quick click and a short drag arrive between two steps; moves merge, presses and releases
  // do not, and each step sees where the pointer was just before the next change.
  events_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
  events_.Handle(MouseMotion(60, 60));
  events_.Handle(MouseMotion(70, 70));
  events_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 70, 70));
  events_.Handle(Key(SDLK_ESCAPE));
  engine::Input& down = Latched();
  EXPECT_TRUE(down.PointerDown());
  EXPECT_FLOAT_EQ(down.PointerPosition().x, 100);
  EXPECT_FALSE(down.BackPressed());
  // The second step takes both moves as one and lands on the last, 70 points x 2 = 140; the stop
  // at 60 is not seen by any step.
  engine::Input& moved = Latched();
  EXPECT_TRUE(moved.PointerHeld());
  EXPECT_FALSE(moved.PointerDown());
  EXPECT_FLOAT_EQ(moved.PointerPosition().x, 140);
  EXPECT_TRUE(events_.InputPending());
  // The release ends that step's share: the move to 70 and the release are one sample apart.
  engine::Input& up = Latched();
  EXPECT_TRUE(up.PointerUp());
  EXPECT_FLOAT_EQ(up.PointerPosition().x, 140);
  // Escape arrived in the same batch as the click but gets a fourth step, after the release, so
  // the order of events survives the spreading over steps.
  EXPECT_TRUE(Latched().BackPressed());
  EXPECT_FALSE(events_.InputPending());
  EXPECT_FALSE(Latched().PointerHeld());
}

TEST(FixedStepClock, StepsInWholeSixtiethsAndCapsALateFrame) {
  // Each row is run on a fresh clock. Half a step is carried over, so two frames of f / 2 give 0
  // and then 1. A 1.0 s frame holds 60 steps of a sixtieth; five run and the rest is dropped, so
  // the next frame gives 1 again and not another five. A negative frame gives 0 and leaves no debt
  // for the next.
  struct Case {
    const char* what;
    std::vector<double> frames;  // real seconds between drawn frames
    std::vector<int> steps;      // steps due at each
  };
  const double f = sdl::FixedStepClock::kStep;
  const std::vector<Case> cases = {
      {"one step a refresh at 60 Hz", {f, f, f}, {1, 1, 1}},
      {"a 120 Hz display steps every other refresh", {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
      {"a frame late by two steps catches up", {3 * f, f}, {3, 1}},
      {"a long stall runs five steps and drops the rest", {1.0, f}, {5, 1}},
      {"time does not run backwards", {-1.0, f}, {0, 1}},
  };
  for (const Case& c : cases) {
    sdl::FixedStepClock clock;
    std::vector<int> got;
    for (const double seconds : c.frames) got.push_back(clock.Advance(seconds));
    EXPECT_EQ(got, c.steps) << c.what;
  }
  // Reset must throw away the half step already banked. Were it kept, the second half would
  // complete a step and Advance would return 1.
  sdl::FixedStepClock paused;
  paused.Advance(f / 2);
  paused.Reset();
  EXPECT_EQ(paused.Advance(f / 2), 0) << "a pause makes nothing up";
}

TEST_F(EventsTest, EscapeAndTheDeviceBackKeyAreTheBackKey) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    events_.Handle(Key(key));
    EXPECT_TRUE(Latched().BackPressed()) << key;
  }
  // Another key gives no back press, which also shows that the presses from the loop do not linger
  // into later steps.
  events_.Handle(Key(SDLK_SPACE));
  EXPECT_FALSE(Latched().BackPressed());
}

TEST_F(EventsTest, MinimisePausesAndRestoreResumesOnce) {
  int pauses = 0, resumes = 0;
  engine_.onApplicationPause.Subscribe([&](bool paused) { (paused ? pauses : resumes)++; });
  events_.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  // Minimising can report both events, and so can restoring. The second of each pair must not
  // notify again, which is why the counts below end at 1 and 1.
  events_.Handle(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
  EXPECT_TRUE(engine_.ApplicationPaused());
  events_.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  events_.Handle(WindowEvent(SDL_WINDOWEVENT_SHOWN));
  EXPECT_FALSE(engine_.ApplicationPaused());
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // A false return is how Handle reports that the program is asked to end.
  EXPECT_FALSE(events_.Handle(quit));
}

TEST(WindowSize, ParsesWidthByHeight) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  // Either case of the x is accepted, but each side needs a number and nothing may follow the
  // second. "10x10" has the right form and is still refused, so the parser checks the values as
  // well as the shape.
  const Case cases[] = {{"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"540", false, 0, 0},
                        {"x960", false, 0, 0},       {"540x", false, 0, 0},            {"10x10", false, 0, 0},
                        {"540x960x2", false, 0, 0},  {"-540x960", false, 0, 0}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(sdl::ParseWindowSize(c.text, w, h), c.ok) << c.text;
    // The outputs are compared after a success only; callers should not rely on what w and h hold
    // after a refusal.
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

class RunWindowDrawing : public ::testing::TestWithParam<bool> {};

TEST_P(RunWindowDrawing, StepsAndDrawsTheActiveSceneUntilTheGameQuits) {
  // SDL reads this variable when its video subsystem starts, so it has to be set before RunWindow.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // The resource root is shared by the whole process, so it is remembered here and put back at the
  // end for the tests that follow.
  const std::string previous = engine::Resources::Root();
  engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
  engine::Engine engine;
  engine.RegisterScene("demo", [](engine::Scene& scene) { sdl::BuildDemoPlayScene(scene.Root()); });
  ASSERT_TRUE(engine.LoadScene("demo"));
  bool quitNotified = false;
  engine.onApplicationQuit.Subscribe([&] { quitNotified = true; });
  int polls = 0;
  sdl::WindowOptions options;
  // A backstop: if the frame count never reached five, the loop would still end after a minute and
  // the checks below would fail instead of hanging.
  options.maxSeconds = 60;
  options.software = GetParam();
  options.beforeFrame = [&] { ++polls; };
  options.quitRequested = [&] { return engine.FrameCount() >= 5; };
  EXPECT_EQ(sdl::RunWindow(engine, options), 0);
  EXPECT_EQ(engine.FrameCount(), 5u);
  // The quit request is honoured before a sixth round begins, so beforeFrame has run exactly as
  // often as the engine has counted frames.
  EXPECT_EQ(polls, 5);
  EXPECT_TRUE(quitNotified);
  engine::Resources::SetRoot(previous);
}

INSTANTIATE_TEST_SUITE_P(GpuAndSoftware, RunWindowDrawing, ::testing::Values(false, true));

// The GPU renderer (where the machine has one) draws what the software renderer draws.
TEST(GpuRenderer, DrawsLikeTheSoftwareRenderer) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const std::string previous = engine::Resources::Root();
  engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
  SDL_Renderer* gpu = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  // A software renderer is turned away too, since comparing software drawing with itself would
  // prove nothing. GTEST_SKIP returns from the test, so the SDL objects made so far are released
  // first.
  if (!gpu || SDL_GetRendererInfo(gpu, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    if (gpu) SDL_DestroyRenderer(gpu);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no GPU renderer here";
  }
  engine::Scene scene;
  sdl::BuildDemoPlayScene(scene.Root());
  const engine::DrawList list = engine::DrawList::Build(scene.Root());
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  {
    // The inner scope ends the drawer before the SDL renderer it was given is destroyed below.
    sdl::Renderer drawer(gpu, nullptr);
    drawer.Draw(list, scene.Canvas());
    SDL_RenderReadPixels(gpu, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  }
  sdl::OffscreenRenderer software(540, 960);
  software.Render(scene);
  // Written before the comparison, so a picture is there to look at when a sample point differs.
  SDL_SaveBMP(shot, (std::string(VERBOSA_BINARY_DIR) + "/demo_gpu.bmp").c_str());
  // Sample points: background, a found cell, an empty cell, a letter circle, a button, the tray.
  const int points[][2] = {{20, 300}, {112, 165}, {112, 325}, {192, 855}, {55, 885}, {400, 800}};
  for (const auto& p : points) {
    // Rows are pitch bytes apart, so the row is found in bytes and only then the column in 32-bit
    // pixels.
    const Uint32 a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + p[1] * shot->pitch)[p[0]];
    const Uint32 b = software.Pixel(p[0], p[1]);
    // In ARGB8888 these shifts pick blue, green and red; alpha is left out. Each channel may
    // differ by up to 24 of 255, as two rasterisers do not round and smooth edges alike.
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>((a >> shift) & 0xff), static_cast<int>((b >> shift) & 0xff), 24)
          << "at " << p[0] << "," << p[1];
    }
  }
  SDL_FreeSurface(shot);
  SDL_DestroyRenderer(gpu);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  engine::Resources::SetRoot(previous);
}

TEST(WindowCanvas, KeepsTheDesignSizeAlongTheTighterSide) {
  struct Case {
    int w, h;
    float cw, ch;
  };
  // The scale is the smaller of width / 1080 and height / 1920, and the window is divided by it.
  // For 960 x 960 that is min(0.889, 0.5) = 0.5, giving 1920 x 1920; for 1080 x 2340 it is 1, so
  // only the height grows. An empty window falls back to the design size instead of dividing by
  // zero.
  const Case cases[] = {{540, 960, 1080, 1920}, {1080, 2340, 1080, 2340}, {960, 960, 1920, 1920}, {0, 0, 1080, 1920}};
  for (const Case& c : cases) {
    const engine::Vec2 size = sdl::CanvasForWindow(c.w, c.h);
    EXPECT_FLOAT_EQ(size.x, c.cw) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(size.y, c.ch) << c.w << "x" << c.h;
  }
}

TEST(RunWindow, CanShapeTheCanvasToTheWindow) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Engine engine;
  engine.RegisterScene("empty", [](engine::Scene&) {});
  ASSERT_TRUE(engine.LoadScene("empty"));
  sdl::WindowOptions options;
  options.width = 960;
  options.height = 960;
  options.fitCanvasToWindow = true;
  // Quitting is requested from the very first time it is asked, so the canvas has to take its
  // shape even in a run that ends straight away.
  options.quitRequested = [] { return true; };
  EXPECT_EQ(sdl::RunWindow(engine, options), 0);
  EXPECT_FLOAT_EQ(engine.ActiveScene()->Canvas().size.x, 1920);
  EXPECT_FLOAT_EQ(engine.ActiveScene()->Canvas().size.y, 1920);
}

TEST(RunWindow, EndsWhenItsTimeIsUp) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Engine engine;
  engine.RegisterScene("empty", [](engine::Scene&) {});
  ASSERT_TRUE(engine.LoadScene("empty"));
  sdl::WindowOptions options;
  options.maxSeconds = 0.2;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(sdl::RunWindow(engine, options), 0);
  // The bound is far above the 0.2 s limit so that a slow machine does not fail the test; it only
  // catches a loop that ignores the limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_GE(engine.FrameCount(), 1u);
}

}  // namespace
