/*
 * Simulates two ad networks on one clock. Loads, shows and callbacks become jobs in the shared
 * TestAdRuntime; Pump moves the clock, picks what is due and runs it on the worker, or in place
 * when there are no threads. The networks draw fill or failure from their own seeded generators
 * when a load is asked for, and a full-screen ad occupies the runtime's single stage until it is
 * closed or skipped. Jobs wait until Pump is called. ScopedTestAdNetworks installs the whole set
 * and takes it out again.
 */
#include "ads/TestAdNetwork.h"

#include <algorithm>
#include <utility>

#include "ads/TestConsentSdk.h"
#include "engine/BackgroundWork.h"
#include "engine/Determinism.h"

namespace Quillet {

namespace {

// Tolerance in seconds for times built by adding up frame steps. Ten steps of 0.1 give
// 0.9999999999999999, and without the slack a job due at 1.0 would wait for one more Pump.
constexpr double kDueSlack = 1e-9;

std::mutex activeMutex;
std::shared_ptr<TestAdRuntime>& ActiveSlot() {
  static std::shared_ptr<TestAdRuntime> active;
  return active;
}

std::string MobileErrorMessage(int code) {
  switch (code) {
    case 0: return "Internal error.";
    case 1: return "Invalid request.";
    case 2: return "Network error.";
    case 3: return "No fill.";
    default: return "Error " + std::to_string(code) + ".";
  }
}

std::string MediationErrorMessage(int code) {
  switch (code) {
    case 204: return "No Fill";
    case -1: return "Unspecified Error";
    case -1001: return "Timed Out";
    case -1009: return "No Internet Connection";
    default: return "Error " + std::to_string(code);
  }
}

constexpr int kMobileNetworkError = 2;
constexpr int kMediationNoInternet = -1009;

const char* KindName(TestAdKind kind) {
  switch (kind) {
    case TestAdKind::Interstitial: return "interstitial";
    case TestAdKind::Rewarded: return "rewarded";
    case TestAdKind::AppOpen: return "app open";
  }
  return "ad";
}

std::string Describe(const std::string& network, TestAdKind kind, bool personalised) {
  return network + " test " + KindName(kind) + " (" + (personalised ? "personalised" : "non-personalised") + ")";
}

}  // namespace

// --- the settings table ----------------------------------------------------------------------

const std::vector<std::string>& TestAdModeNames() {
  // TestAdSetupFor tests the names again, so a new mode has to be added in both places; "none" is
  // listed here but yields no setup there.
  static const std::vector<std::string> names{"none", "test", "test-nofill", "test-flaky", "test-offline"};
  return names;
}

std::optional<TestAdSetup> TestAdSetupFor(std::string_view mode, uint64_t seed) {
  if (mode != "test" && mode != "test-nofill" && mode != "test-flaky" && mode != "test-offline") return std::nullopt;
  TestAdSetup setup;
  TestAdNetworkSettings& a = setup.mobileAds;
  a.name = "Test network A";
  // Each network gets its own seed, and neighbouring run seeds do not overlap: seed 5 gives 11 and
  // 12, seed 6 gives 13 and 14.
  a.seed = seed * 2 + 1;
  a.initLatency = 0.5;
  //               fill  latency  codes  paid (micros)
  a.interstitial = {1.0, 1.0, {3}, 1200};
  a.rewarded = {1.0, 1.5, {3}, 8000};
  a.banner = {1.0, 1.0, {3}, 150};
  a.appOpen = {1.0, 0.8, {3}, 2500};
  TestAdNetworkSettings& b = setup.mediation;
  b.name = "Test network B";
  b.seed = seed * 2 + 2;
  b.initLatency = 0.8;
  b.interstitial = {1.0, 2.0, {204}, 900};
  b.rewarded = {1.0, 2.5, {204}, 6000};
  b.banner = {1.0, 1.2, {204}, 120};
  b.appOpen = {0.0, 1.0, {204}, 0};  // the second SDK serves no app-open ads

  if (mode == "test-nofill") {
    // b.appOpen is left out here and below: its rate is 0.0 already, and the flaky rate would
    // raise it.
    for (TestAdFormatSettings* format : {&a.interstitial, &a.rewarded, &a.banner, &a.appOpen, &b.interstitial,
                                         &b.rewarded, &b.banner}) {
      format->fillRate = 0.0;
    }
  } else if (mode == "test-flaky") {
    for (TestAdFormatSettings* format : {&a.interstitial, &a.rewarded, &a.banner, &a.appOpen}) {
      format->fillRate = 0.5;
      // Scales the latency set above, so the formats keep their differences: network A's
      // interstitial goes from 1.0 to 2.5 seconds and its rewarded ad from 1.5 to 3.75.
      format->loadLatency *= 2.5;
      format->failureCodes = {3, 2, 0};
    }
    for (TestAdFormatSettings* format : {&b.interstitial, &b.rewarded, &b.banner}) {
      format->fillRate = 0.5;
      format->loadLatency *= 2.5;
      format->failureCodes = {204, -1, -1001};
    }
  } else if (mode == "test-offline") {
    // The fill rates stay as they are; DrawLoad looks at this flag first and fails the load before
    // it draws a random number.
    a.offline = true;
    b.offline = true;
    setup.consentOffline = true;
  }
  return setup;
}

// --- the runtime -----------------------------------------------------------------------------

struct TestAdRuntime::Worker {
  // Guards jobs, busy and stopping. The worker state is a separate shared object, owned by the
  // task too, so its thread can finish a job after the runtime itself is gone.
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Job> jobs;
  // True while a job runs outside the lock; without it an empty queue would look idle although its
  // last job is still running.
  bool busy = false;
  bool stopping = false;

  // Holds the lock except while a job runs, so Pump can add jobs meanwhile. Jobs run one at a
  // time, in queue order.
  static void Loop(const std::shared_ptr<Worker>& self) {
    std::unique_lock lock(self->mutex);
    for (;;) {
      // The condition is tested before sleeping as well, so a notification sent while a job was
      // running is not lost.
      self->wake.wait(lock, [&] { return self->stopping || !self->jobs.empty(); });
      if (self->jobs.empty()) return;  // stopping, and nothing left to deliver
      Job job = std::move(self->jobs.front());
      self->jobs.pop_front();
      self->busy = true;
      lock.unlock();
      job();
      job = nullptr;  // what the job held goes on this thread, outside the lock
      lock.lock();
      self->busy = false;
      if (self->jobs.empty()) self->idle.notify_all();
    }
  }
};

TestAdRuntime::TestAdRuntime(TestAdTimings timings) : timings_(timings), worker_(std::make_shared<Worker>()) {
  // Without threads the due jobs run in place, in Pump, as an awaited worker would run them.
  if (engine::CurrentBackgroundWork().Threaded()) {
    workerTask_ = engine::CurrentBackgroundWork().Start([state = worker_] {
      Worker::Loop(state);
      return false;
    });
  }
}

// Jobs already handed to the worker still run, because the loop leaves only with an empty queue;
// jobs still waiting for their time in scheduled_ are dropped without running.
TestAdRuntime::~TestAdRuntime() {
  {
    // Set under the mutex, so the worker cannot test the condition, miss the change and then sleep
    // through the notification.
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->wake.notify_all();
  // Waits for the worker, unless the last owner is a job running on the worker itself, which
  // then finishes on its own (the task lets its thread go).
  workerTask_.reset();
}

std::shared_ptr<TestAdRuntime> TestAdRuntime::Active() {
  std::lock_guard lock(activeMutex);
  return ActiveSlot();
}

void TestAdRuntime::SetActive(std::shared_ptr<TestAdRuntime> runtime) {
  std::lock_guard lock(activeMutex);
  ActiveSlot() = std::move(runtime);
}

void TestAdRuntime::SetPersonalisedAllowed(std::function<bool()> allowed) {
  std::lock_guard lock(mutex_);
  personalisedAllowed_ = std::move(allowed);
}

bool TestAdRuntime::PersonalisedAllowed() const {
  std::function<bool()> allowed;
  {
    std::lock_guard lock(mutex_);
    allowed = personalisedAllowed_;
  }
  // Called on a copy outside the lock, so the function may call back into the runtime. Until
  // SetPersonalisedAllowed has supplied one, the answer is false.
  return allowed && allowed();
}

void TestAdRuntime::SetAlwaysAwait(bool await) {
  std::lock_guard lock(mutex_);
  alwaysAwait_ = await;
}

double TestAdRuntime::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

// Only queues the job; it runs when a Pump reaches its time, so no callback comes from inside the
// call that asked for it. At time 2.0 a delay of 0.5 is due at 2.5, a negative delay counts as 0,
// and an empty job is ignored.
void TestAdRuntime::Schedule(double delay, Job job) {
  if (!job) return;
  std::lock_guard lock(mutex_);
  scheduled_.push_back(Scheduled{now_ + std::max(0.0, delay), nextOrder_++, std::move(job)});
}

size_t TestAdRuntime::PendingCount() const {
  size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    count = scheduled_.size();
  }
  std::lock_guard lock(worker_->mutex);
  return count + worker_->jobs.size() + (worker_->busy ? 1 : 0);
}

// Advances the clock, which never goes back, and runs what has come due. The reward check and the
// selection happen under mutex_, the jobs run after it is released, so they can schedule work and
// open or close ads. What they schedule, even with delay 0, waits for a later Pump.
void TestAdRuntime::Pump(double now) {
  std::vector<Scheduled> due;
  bool await = false;
  {
    std::lock_guard lock(mutex_);
    now_ = std::max(now_, now);
    // The reward is earned by time on the stage, once per show. It is queued before the selection
    // below, so this same Pump delivers it.
    if (fullScreen_ && fullScreen_->kind == TestAdKind::Rewarded && !rewardEarned_ &&
        now_ - fullScreenOpenedAt_ + kDueSlack >= timings_.rewardedSeconds) {
      rewardEarned_ = true;
      if (fullScreen_->earnedReward) {
        scheduled_.push_back(Scheduled{now_, nextOrder_++, std::move(fullScreen_->earnedReward)});
      }
    }
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                       [this](const Scheduled& s) { return s.due > now_ + kDueSlack; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(scheduled_.end()));
    scheduled_.erase(split, scheduled_.end());
    await = alwaysAwait_;
  }
  // Latencies differ, so the order of asking is not the order of delivery: a 2.0 second load asked
  // for at 0 is due at 2.0, a 1.0 second load asked for at 0.5 is due at 1.5, and a Pump at 3.0
  // runs the second first. Equal times fall back to the order number.
  std::sort(due.begin(), due.end(), [](const Scheduled& x, const Scheduled& y) {
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  if (!due.empty() && !workerTask_) {
    for (Scheduled& s : due) {
      Job job = std::move(s.job);
      job();
    }
    return;
  }
  if (!due.empty()) {
    {
      std::lock_guard lock(worker_->mutex);
      for (Scheduled& s : due) worker_->jobs.push_back(std::move(s.job));
    }
    worker_->wake.notify_one();
  }
  // Also waits when nothing was due now, so jobs from an earlier Pump are finished too. Without a
  // worker it returns at once, as that queue stays empty.
  if (await || engine::Determinism::AwaitBackgroundWork()) WaitIdle();
}

// Covers the jobs handed to the worker, not those scheduled for later. It must not be called from
// a job on the worker: busy stays true until that job returns.
void TestAdRuntime::WaitIdle() {
  std::unique_lock lock(worker_->mutex);
  worker_->idle.wait(lock, [this] { return worker_->jobs.empty() && !worker_->busy; });
}

// The stage holds one ad for both networks. A refused entry is dropped with its callbacks, so the
// caller has to report the failure itself. The growing id tells two successive shows apart.
bool TestAdRuntime::OpenFullScreen(FullScreenEntry entry) {
  std::lock_guard lock(mutex_);
  if (fullScreen_) return false;
  fullScreen_ = std::move(entry);
  fullScreenOpenedAt_ = now_;
  rewardEarned_ = false;
  ++fullScreenId_;
  return true;
}

bool TestAdRuntime::FullScreenShowing() const {
  std::lock_guard lock(mutex_);
  return fullScreen_.has_value();
}

// Returns false when there is no ad or it cannot be closed yet. With an interstitialCloseDelay of
// 5, an ad opened at 10.0 can be closed from 15.0 on. A rewarded ad can be closed only after a
// Pump has marked its reward as earned.
bool TestAdRuntime::CloseFullScreen() {
  std::lock_guard lock(mutex_);
  if (!fullScreen_) return false;
  const double shown = now_ - fullScreenOpenedAt_ + kDueSlack;
  bool available = false;
  switch (fullScreen_->kind) {
    case TestAdKind::Interstitial: available = shown >= timings_.interstitialCloseDelay; break;
    case TestAdKind::AppOpen: available = shown >= timings_.appOpenCloseDelay; break;
    case TestAdKind::Rewarded: available = rewardEarned_; break;
  }
  return available && CloseLocked();
}

// Leaves a rewarded ad before its reward: the unearned callback goes with the entry and only
// `closed` is delivered. Once the reward is earned this returns false and CloseFullScreen is the
// way out.
bool TestAdRuntime::SkipFullScreen() {
  std::lock_guard lock(mutex_);
  if (!fullScreen_ || fullScreen_->kind != TestAdKind::Rewarded || rewardEarned_) return false;
  return CloseLocked();
}

// The caller holds mutex_, so the job goes into scheduled_ directly; Schedule would lock again.
// The stage is free at once, before `closed` runs. An earned reward was queued by an earlier Pump,
// so it comes before `closed`.
bool TestAdRuntime::CloseLocked() {
  Job closed = std::move(fullScreen_->closed);
  fullScreen_.reset();
  if (closed) scheduled_.push_back(Scheduled{now_, nextOrder_++, std::move(closed)});
  return true;
}

void TestAdRuntime::SetBanner(int slot, bool shown, std::string network, bool personalised) {
  if (slot < 0 || slot > 1) return;
  std::lock_guard lock(mutex_);
  banners_[slot] = Banner{shown, std::move(network), personalised};
}

// Takes one consistent copy for display. closeAvailable follows the same tests as CloseFullScreen,
// so the two have to be changed together.
TestAdStageView TestAdRuntime::Stage() const {
  std::lock_guard lock(mutex_);
  TestAdStageView view;
  if (fullScreen_) {
    view.fullScreen = true;
    view.kind = fullScreen_->kind;
    view.network = fullScreen_->network;
    view.personalised = fullScreen_->personalised;
    view.secondsShown = now_ - fullScreenOpenedAt_;
    view.rewardEarned = rewardEarned_;
    view.fullScreenId = fullScreenId_;
    switch (view.kind) {
      case TestAdKind::Interstitial: view.closeAvailable = view.secondsShown + kDueSlack >= timings_.interstitialCloseDelay; break;
      case TestAdKind::AppOpen: view.closeAvailable = view.secondsShown + kDueSlack >= timings_.appOpenCloseDelay; break;
      case TestAdKind::Rewarded:
        view.closeAvailable = rewardEarned_;
        view.rewardSecondsLeft = std::max(0.0, timings_.rewardedSeconds - view.secondsShown);
        break;
    }
  }
  for (const Banner& banner : banners_) {
    if (!banner.shown) continue;
    view.banner = true;
    view.bannerNetwork = banner.network;
    view.bannerPersonalised = banner.personalised;
    break;
  }
  return view;
}

// --- the mobile ads SDK's network --------------------------------------------------------------

namespace {

// A loaded interstitial or rewarded ad of the mobile ads network. It holds the runtime weakly:
// the last reference to an ad may go on the worker.
class TestFullScreenAd final : public IMobileFullScreenAd, public std::enable_shared_from_this<TestFullScreenAd> {
 public:
  TestFullScreenAd(std::weak_ptr<TestAdRuntime> runtime, std::string network, TestAdKind kind, bool personalised,
                   int64_t paidMicros)
      : runtime_(std::move(runtime)), network_(std::move(network)), kind_(kind), personalised_(personalised),
        paidMicros_(paidMicros) {}

  void SetCallbacks(Callbacks callbacks) override {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
  }
  bool CanShowAd() const override {
    std::lock_guard lock(mutex_);
    return !shown_ && !destroyed_;
  }
  std::string ResponseInfo() const override { return Describe(network_, kind_, personalised_); }
  // Only bars later shows; an ad already on the stage stays there until it is closed.
  void Destroy() override {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
  }

  void Show(std::function<void()> earnedReward) override {
    const std::shared_ptr<TestAdRuntime> runtime = runtime_.lock();
    if (!runtime) return;
    std::weak_ptr<TestFullScreenAd> self = weak_from_this();
    bool canShow = false;
    {
      // Tested and set under one lock, so of two simultaneous calls only one gets past. The ad
      // counts as used even when the stage then turns out to be taken.
      std::lock_guard lock(mutex_);
      canShow = !shown_ && !destroyed_;
      shown_ = true;
    }
    if (!canShow) {
      Deliver(*runtime, [](const Callbacks& c) {
        if (c.failedToOpen) c.failedToOpen(AdError{4, "The ad has already been shown or was destroyed."});
      });
      return;
    }
    TestAdRuntime::FullScreenEntry entry;
    entry.kind = kind_;
    entry.network = network_;
    entry.personalised = personalised_;
    if (kind_ == TestAdKind::Rewarded && earnedReward) entry.earnedReward = std::move(earnedReward);
    // Holds the ad weakly, so `closed` is reported only if someone still owns the ad when the job
    // runs.
    entry.closed = [self] {
      if (const auto ad = self.lock()) ad->Run([](const Callbacks& c) {
        if (c.closed) c.closed();
      });
    };
    if (!runtime->OpenFullScreen(std::move(entry))) {
      Deliver(*runtime, [](const Callbacks& c) {
        if (c.failedToOpen) c.failedToOpen(AdError{4, "Another full-screen ad is showing."});
      });
      return;
    }
    const AdValue value{"USD", paidMicros_};
    Deliver(*runtime, [value](const Callbacks& c) {
      if (c.opened) c.opened();
      if (c.impression) c.impression();
      if (c.paid) c.paid(value);
    });
  }

 private:
  // Runs `fn` with the callbacks as they are at delivery time, outside the lock.
  void Run(const std::function<void(const Callbacks&)>& fn) {
    // Working on a copy lets a callback replace the callbacks or destroy the ad, both of which
    // take mutex_.
    Callbacks callbacks;
    {
      std::lock_guard lock(mutex_);
      callbacks = callbacks_;
    }
    fn(callbacks);
  }
  // Schedules with delay 0, so results arrive with a later Pump and not from inside Show; the weak
  // reference lets the ad be released in the meantime.
  void Deliver(TestAdRuntime& runtime, std::function<void(const Callbacks&)> fn) {
    runtime.Schedule(0.0, [self = weak_from_this(), fn = std::move(fn)] {
      if (const auto ad = self.lock()) ad->Run(fn);
    });
  }

  std::weak_ptr<TestAdRuntime> runtime_;
  const std::string network_;
  const TestAdKind kind_;
  const bool personalised_;
  const int64_t paidMicros_;
  mutable std::mutex mutex_;
  Callbacks callbacks_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class TestAppOpenAd final : public IAppOpenAd, public std::enable_shared_from_this<TestAppOpenAd> {
 public:
  TestAppOpenAd(std::weak_ptr<TestAdRuntime> runtime, std::string network, bool personalised, int64_t paidMicros)
      : runtime_(std::move(runtime)), network_(std::move(network)), personalised_(personalised),
        paidMicros_(paidMicros) {}

  bool CanShowAd() const override {
    std::lock_guard lock(mutex_);
    return !shown_;
  }
  std::string Describe() const override { return Quillet::Describe(network_, TestAdKind::AppOpen, personalised_); }

  void Show(AppOpenAdCallbacks callbacks) override {
    const std::shared_ptr<TestAdRuntime> runtime = runtime_.lock();
    if (!runtime) return;
    // The jobs share the callbacks and not the ad, so `closed` still arrives after the owner has
    // let the ad go.
    auto shared = std::make_shared<const AppOpenAdCallbacks>(std::move(callbacks));
    bool canShow = false;
    {
      std::lock_guard lock(mutex_);
      canShow = !shown_;
      shown_ = true;
    }
    TestAdRuntime::FullScreenEntry entry;
    entry.kind = TestAdKind::AppOpen;
    entry.network = network_;
    entry.personalised = personalised_;
    entry.closed = [shared] {
      if (shared->closed) shared->closed();
    };
    // A used ad does not reach the stage at all. A first show that finds the stage taken fails the
    // same way and leaves the ad used.
    if (!canShow || !runtime->OpenFullScreen(std::move(entry))) {
      runtime->Schedule(0.0, [shared] {
        if (shared->failedToOpen) shared->failedToOpen("The app open ad cannot be shown now.");
      });
      return;
    }
    const int64_t micros = paidMicros_;
    runtime->Schedule(0.0, [shared, micros] {
      if (shared->opened) shared->opened();
      if (shared->impression) shared->impression();
      if (shared->paid) shared->paid("USD", micros);
    });
  }

 private:
  std::weak_ptr<TestAdRuntime> runtime_;
  const std::string network_;
  const bool personalised_;
  const int64_t paidMicros_;
  mutable std::mutex mutex_;
  bool shown_ = false;
};

class TestBannerView final : public IMobileBannerView, public std::enable_shared_from_this<TestBannerView> {
 public:
  explicit TestBannerView(std::weak_ptr<TestMobileAdsNetwork> network) : network_(std::move(network)) {}

  void SetCallbacks(Callbacks callbacks) override {
    std::lock_guard lock(mutex_);
    callbacks_ = std::move(callbacks);
  }

  // Draws the result at once and delivers it after the latency, so the outcome depends on the
  // order of the requests and not on when they finish. A second call while one is under way is
  // ignored without a callback.
  void Load() override {
    const auto network = network_.lock();
    if (!network) return;
    {
      std::lock_guard lock(mutex_);
      if (destroyed_ || loading_) return;
      loading_ = true;
    }
    const TestAdFormatSettings& format = network->Settings().banner;
    const std::optional<AdError> error = network->DrawLoad(format);
    const bool personalised = network->Runtime().PersonalisedAllowed();
    const int64_t micros = format.paidMicros;
    network->Runtime().Schedule(format.loadLatency, [self = weak_from_this(), error, personalised, micros] {
      const auto view = self.lock();
      if (!view) return;
      Callbacks callbacks;
      {
        std::lock_guard lock(view->mutex_);
        // Cleared before the callbacks, so a loadFailed handler can call Load again.
        view->loading_ = false;
        if (view->destroyed_) return;
        if (!error) {
          view->loaded_ = true;
          view->personalised_ = personalised;
        }
        callbacks = view->callbacks_;
      }
      // Called outside the lock, since UpdateStage takes it too. The stage is up to date before
      // the callbacks hear of the load.
      view->UpdateStage();
      if (error) {
        if (callbacks.loadFailed) callbacks.loadFailed(*error);
        return;
      }
      if (callbacks.loaded) callbacks.loaded();
      if (callbacks.paid) callbacks.paid(AdValue{"USD", micros});
    });
  }
  void Show() override { SetVisible(true); }
  void Hide() override { SetVisible(false); }
  void SetPosition(MobileAdPosition) override {}
  void Destroy() override {
    {
      std::lock_guard lock(mutex_);
      destroyed_ = true;
    }
    UpdateStage();
  }

 private:
  void SetVisible(bool visible) {
    {
      std::lock_guard lock(mutex_);
      visible_ = visible;
    }
    UpdateStage();
  }
  void UpdateStage() {
    const auto network = network_.lock();
    if (!network) return;
    bool shown = false;
    bool personalised = false;
    {
      std::lock_guard lock(mutex_);
      // Loading, hiding and destroying may come in any order; the banner shows only while all
      // three conditions hold, so a Hide made before the load finishes still counts.
      shown = loaded_ && visible_ && !destroyed_;
      personalised = personalised_;
    }
    network->Runtime().SetBanner(TestMobileAdsNetwork::kBannerSlot, shown, network->Settings().name, personalised);
  }

  std::weak_ptr<TestMobileAdsNetwork> network_;
  std::mutex mutex_;
  Callbacks callbacks_;
  bool loading_ = false;
  bool loaded_ = false;
  bool visible_ = true;  // a loaded view shows itself unless hidden
  bool destroyed_ = false;
  bool personalised_ = false;
};

}  // namespace

// random_ takes its seed from settings_ because the parameter has been moved from, so settings_
// has to be declared before random_.
TestMobileAdsNetwork::TestMobileAdsNetwork(std::shared_ptr<TestAdRuntime> runtime, TestAdNetworkSettings settings)
    : runtime_(std::move(runtime)), settings_(std::move(settings)), random_(settings_.seed) {}

// No value means the load is filled. With a rate of 0.5 a random value of 0.3 fills and 0.7 fails.
std::optional<AdError> TestMobileAdsNetwork::DrawLoad(const TestAdFormatSettings& format) {
  std::lock_guard lock(mutex_);
  if (settings_.offline) return AdError{kMobileNetworkError, MobileErrorMessage(kMobileNetworkError)};
  if (random_.Value() < format.fillRate) return std::nullopt;
  // Failures walk through the list and start over: with codes 3, 2, 0 the fourth failure has turn
  // 3, 3 % 3 is 0, and the code is 3 again. The formats share the counter. Testing for an empty
  // list also avoids a division by zero.
  const int code = format.failureCodes.empty() ? 3 : format.failureCodes[failureTurn_++ % format.failureCodes.size()];
  return AdError{code, MobileErrorMessage(code)};
}

void TestMobileAdsNetwork::Initialize(std::function<void()> initialized) {
  runtime_->Schedule(settings_.initLatency, std::move(initialized));
}

void TestMobileAdsNetwork::LoadFullScreen(TestAdKind kind, const TestAdFormatSettings& format, LoadCallback done) {
  const std::optional<AdError> error = DrawLoad(format);
  const bool personalised = runtime_->PersonalisedAllowed();
  // Weak, because the runtime stores the job: an owning reference inside it would keep the runtime
  // alive through its own queue.
  std::weak_ptr<TestAdRuntime> runtime = runtime_;
  runtime_->Schedule(format.loadLatency, [runtime, done = std::move(done), error, kind, personalised,
                                          name = settings_.name, micros = format.paidMicros] {
    if (!done) return;
    MobileAdLoadResult result;
    if (error) {
      result.error = error;
    } else {
      result.ad = std::make_shared<TestFullScreenAd>(runtime, name, kind, personalised, micros);
    }
    done(std::move(result));
  });
}

void TestMobileAdsNetwork::LoadInterstitial(const std::string&, LoadCallback done) {
  LoadFullScreen(TestAdKind::Interstitial, settings_.interstitial, std::move(done));
}

void TestMobileAdsNetwork::LoadRewarded(const std::string&, LoadCallback done) {
  LoadFullScreen(TestAdKind::Rewarded, settings_.rewarded, std::move(done));
}

std::shared_ptr<IMobileBannerView> TestMobileAdsNetwork::CreateBannerView(const std::string&, MobileAdSize,
                                                                          MobileAdPosition) {
  return std::make_shared<TestBannerView>(weak_from_this());
}

// Draws from the same generator and failure counter as the other formats, so an added app-open
// load shifts their results too.
void TestMobileAdsNetwork::Load(const std::string&, std::function<void(AppOpenAdLoadResult)> done) {
  const std::optional<AdError> error = DrawLoad(settings_.appOpen);
  const bool personalised = runtime_->PersonalisedAllowed();
  std::weak_ptr<TestAdRuntime> runtime = runtime_;
  runtime_->Schedule(settings_.appOpen.loadLatency, [runtime, done = std::move(done), error, personalised,
                                                     name = settings_.name, micros = settings_.appOpen.paidMicros] {
    if (!done) return;
    AppOpenAdLoadResult result;
    if (error) {
      result.error = error->Text();
    } else {
      result.ad = std::make_shared<TestAppOpenAd>(runtime, name, personalised, micros);
    }
    done(std::move(result));
  });
}

// --- the second SDK's network ------------------------------------------------------------------

TestMediationNetwork::TestMediationNetwork(std::shared_ptr<TestAdRuntime> runtime, TestAdNetworkSettings settings)
    : runtime_(std::move(runtime)), settings_(std::move(settings)), random_(settings_.seed) {}

std::optional<MediationErrorInfo> TestMediationNetwork::DrawLoad(const TestAdFormatSettings& format) {
  // mutex_ held by the caller
  if (settings_.offline) return MediationErrorInfo{kMediationNoInternet, MediationErrorMessage(kMediationNoInternet)};
  if (random_.Value() < format.fillRate) return std::nullopt;
  const int code = format.failureCodes.empty() ? 204 : format.failureCodes[failureTurn_++ % format.failureCodes.size()];
  return MediationErrorInfo{code, MediationErrorMessage(code)};
}

MediationAdInfo TestMediationNetwork::Info(const std::string& unit, const TestAdFormatSettings& format) const {
  // Turns micros into whole currency units: 900 becomes 0.0009.
  return MediationAdInfo{unit, settings_.name, static_cast<double>(format.paidMicros) / 1'000'000.0};
}

const TestAdFormatSettings& TestMediationNetwork::FormatSettings(Format format) const {
  switch (format) {
    case Format::Interstitial: return settings_.interstitial;
    case Format::Rewarded: return settings_.rewarded;
    case Format::Banner: return settings_.banner;
  }
  return settings_.banner;
}

// Returns a copy, so the callbacks are called after the lock is released and may load or show
// again.
MediationCallbacks TestMediationNetwork::Callbacks(Format format) {
  std::lock_guard lock(mutex_);
  switch (format) {
    case Format::Interstitial: return interstitialCallbacks_;
    case Format::Rewarded: return rewardedCallbacks_;
    case Format::Banner: return bannerCallbacks_;
  }
  return {};
}

void TestMediationNetwork::SetSdkKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  sdkKey_ = key;
}

void TestMediationNetwork::SetSdkInitializedCallback(std::function<void()> initialized) {
  std::lock_guard lock(mutex_);
  initialized_ = std::move(initialized);
}

void TestMediationNetwork::Initialize() {
  runtime_->Schedule(settings_.initLatency, [self = weak_from_this()] {
    const auto network = self.lock();
    if (!network) return;
    std::function<void()> initialized;
    {
      std::lock_guard lock(network->mutex_);
      initialized = network->initialized_;
    }
    if (initialized) initialized();
  });
}

void TestMediationNetwork::SetInterstitialCallbacks(MediationCallbacks callbacks) {
  std::lock_guard lock(mutex_);
  interstitialCallbacks_ = std::move(callbacks);
}
void TestMediationNetwork::SetRewardedCallbacks(MediationCallbacks callbacks) {
  std::lock_guard lock(mutex_);
  rewardedCallbacks_ = std::move(callbacks);
}
void TestMediationNetwork::SetBannerCallbacks(MediationCallbacks callbacks) {
  std::lock_guard lock(mutex_);
  bannerCallbacks_ = std::move(callbacks);
}

void TestMediationNetwork::LoadInterstitial(const std::string& unit) { Load(Format::Interstitial, unit); }
void TestMediationNetwork::LoadRewarded(const std::string& unit) { Load(Format::Rewarded, unit); }
void TestMediationNetwork::ShowInterstitial(const std::string& unit) { Show(Format::Interstitial, unit); }
void TestMediationNetwork::ShowRewarded(const std::string& unit) { Show(Format::Rewarded, unit); }

bool TestMediationNetwork::IsInterstitialReady(const std::string& unit) {
  std::lock_guard lock(mutex_);
  const auto it = interstitials_.find(unit);
  return it != interstitials_.end() && it->second.ready;
}

bool TestMediationNetwork::IsRewardedReady(const std::string& unit) {
  std::lock_guard lock(mutex_);
  const auto it = rewarded_.find(unit);
  return it != rewarded_.end() && it->second.ready;
}

// Handles interstitial and rewarded units; whatever is not Interstitial lands in rewarded_, so
// banners go through LoadBanner instead. A request for a unit that is loading or ready gets no
// callback.
void TestMediationNetwork::Load(Format format, const std::string& unit) {
  const TestAdFormatSettings& settings = FormatSettings(format);
  std::optional<MediationErrorInfo> error;
  const bool personalised = runtime_->PersonalisedAllowed();
  {
    std::lock_guard lock(mutex_);
    Unit& state = (format == Format::Interstitial ? interstitials_ : rewarded_)[unit];
    if (state.loading || state.ready) return;  // one ad per unit at a time
    state.loading = true;
    error = DrawLoad(settings);
  }
  runtime_->Schedule(settings.loadLatency, [self = weak_from_this(), format, unit, error, personalised] {
    const auto network = self.lock();
    if (!network) return;
    {
      std::lock_guard lock(network->mutex_);
      Unit& state = (format == Format::Interstitial ? network->interstitials_ : network->rewarded_)[unit];
      state.loading = false;
      // The state is settled before the callbacks run, so `loaded` can show the ad and
      // `loadFailed` can ask for another.
      state.ready = !error;
      state.personalised = personalised;
    }
    const MediationCallbacks callbacks = network->Callbacks(format);
    if (error) {
      if (callbacks.loadFailed) callbacks.loadFailed(unit, *error);
    } else if (callbacks.loaded) {
      callbacks.loaded(unit, network->Info(unit, network->FormatSettings(format)));
    }
  });
}

void TestMediationNetwork::Show(Format format, const std::string& unit) {
  bool ready = false;
  bool personalised = false;
  {
    std::lock_guard lock(mutex_);
    Unit& state = (format == Format::Interstitial ? interstitials_ : rewarded_)[unit];
    ready = state.ready;
    personalised = state.personalised;
    // Used up by any attempt, even when the stage is taken; the unit then needs a new Load.
    state.ready = false;
  }
  const MediationAdInfo info = Info(unit, FormatSettings(format));
  std::weak_ptr<TestMediationNetwork> self = weak_from_this();
  // Turns a callback call into a job that looks up the network and its current callbacks only when
  // it runs; if the network is gone by then, the job does nothing.
  const auto deliver = [self, format](std::function<void(const MediationCallbacks&)> fn) {
    return [self, format, fn = std::move(fn)] {
      if (const auto network = self.lock()) fn(network->Callbacks(format));
    };
  };
  const auto failed = deliver([unit, info](const MediationCallbacks& c) {
    if (c.displayFailed) c.displayFailed(unit, MediationErrorInfo{-23, "Ad not ready"}, info);
  });
  if (!ready) {
    runtime_->Schedule(0.0, failed);
    return;
  }
  TestAdRuntime::FullScreenEntry entry;
  entry.kind = format == Format::Rewarded ? TestAdKind::Rewarded : TestAdKind::Interstitial;
  entry.network = settings_.name;
  entry.personalised = personalised;
  if (format == Format::Rewarded) {
    entry.earnedReward = deliver([unit, info](const MediationCallbacks& c) {
      if (c.receivedReward) c.receivedReward(unit, info);
    });
  }
  entry.closed = deliver([unit, info](const MediationCallbacks& c) {
    if (c.hidden) c.hidden(unit, info);
  });
  if (!runtime_->OpenFullScreen(std::move(entry))) {
    runtime_->Schedule(0.0, failed);
    return;
  }
  runtime_->Schedule(0.0, deliver([unit, info](const MediationCallbacks& c) {
    if (c.displayed) c.displayed(unit, info);
    if (c.revenuePaid) c.revenuePaid(unit, info);
  }));
}

// Repeated calls for a unit do nothing. The load follows outside the block, since LoadBanner locks
// mutex_ itself.
void TestMediationNetwork::CreateBanner(const std::string& unit, MediationBannerPosition) {
  {
    std::lock_guard lock(mutex_);
    BannerState& banner = banners_[unit];
    if (banner.created) return;
    banner.created = true;
  }
  LoadBanner(unit);
}

void TestMediationNetwork::LoadBanner(const std::string& unit) {
  std::optional<MediationErrorInfo> error;
  const bool personalised = runtime_->PersonalisedAllowed();
  {
    std::lock_guard lock(mutex_);
    error = DrawLoad(settings_.banner);
  }
  runtime_->Schedule(settings_.banner.loadLatency, [self = weak_from_this(), unit, error, personalised] {
    const auto network = self.lock();
    if (!network) return;
    {
      std::lock_guard lock(network->mutex_);
      BannerState& banner = network->banners_[unit];
      if (!error) {
        banner.loaded = true;
        banner.personalised = personalised;
      }
    }
    network->UpdateBannerStage(unit);
    const MediationCallbacks callbacks = network->Callbacks(Format::Banner);
    if (error) {
      if (callbacks.loadFailed) callbacks.loadFailed(unit, *error);
      // The SDK keeps trying on its own.
      network->runtime_->Schedule(network->settings_.bannerRetrySeconds, [self, unit] {
        // Each failure books one more try and a success ends the chain; with a fill rate of 0 it
        // goes on while the network lives and Pump is called.
        if (const auto again = self.lock()) again->LoadBanner(unit);
      });
      return;
    }
    const MediationAdInfo info = network->Info(unit, network->settings_.banner);
    if (callbacks.loaded) callbacks.loaded(unit, info);
    if (callbacks.revenuePaid) callbacks.revenuePaid(unit, info);
  });
}

void TestMediationNetwork::SetBannerBackgroundColor(const std::string&, float, float, float, float) {}

void TestMediationNetwork::ShowBanner(const std::string& unit) {
  {
    std::lock_guard lock(mutex_);
    // May come before CreateBanner: the wish is remembered, and the banner appears once it is
    // created and loaded.
    banners_[unit].visible = true;
  }
  UpdateBannerStage(unit);
}

void TestMediationNetwork::HideBanner(const std::string& unit) {
  {
    std::lock_guard lock(mutex_);
    banners_[unit].visible = false;
  }
  UpdateBannerStage(unit);
}

// The units share one slot, so the unit updated last decides what the stage shows.
void TestMediationNetwork::UpdateBannerStage(const std::string& unit) {
  bool shown = false;
  bool personalised = false;
  {
    std::lock_guard lock(mutex_);
    const BannerState& banner = banners_[unit];
    shown = banner.created && banner.loaded && banner.visible;
    personalised = banner.personalised;
  }
  runtime_->SetBanner(kBannerSlot, shown, settings_.name, personalised);
}

// --- installing them -------------------------------------------------------------------------

ScopedTestAdNetworks::ScopedTestAdNetworks(const TestAdSetup& setup)
    : runtime_(std::make_shared<TestAdRuntime>(setup.timings)),
      mobile_(std::make_shared<TestMobileAdsNetwork>(runtime_, setup.mobileAds)),
      mediation_(std::make_shared<TestMediationNetwork>(runtime_, setup.mediation)),
      consent_(std::make_shared<TestConsentSdk>(runtime_, setup.consentOffline)) {
  // Weak, so the runtime's function does not keep the consent SDK alive; once the SDK is gone the
  // answer is false.
  std::weak_ptr<TestConsentSdk> consent = consent_;
  runtime_->SetPersonalisedAllowed([consent] {
    const auto sdk = consent.lock();
    return sdk != nullptr && sdk->PersonalisedAllowed();
  });
  IConsentSdk::Installed() = consent_;
  TestConsentSdk::SetActive(consent_);
  AdSdks::Installed() = AdSdks{mobile_, mediation_};
  OpenAdsManager::SetService(mobile_);
  TestAdRuntime::SetActive(runtime_);
}

// Clears the globals first, so new callers no longer find the networks, and then waits for the
// worker. runtime_ still owns the runtime here, so emptying the active slot does not destroy it.
ScopedTestAdNetworks::~ScopedTestAdNetworks() {
  TestAdRuntime::SetActive(nullptr);
  TestConsentSdk::SetActive(nullptr);
  IConsentSdk::Installed() = nullptr;
  OpenAdsManager::SetService(nullptr);
  AdSdks::Installed() = AdSdks{};
  // Jobs scheduled for later are not waited for; they go when the runtime does.
  runtime_->WaitIdle();
}

}  // namespace Quillet
