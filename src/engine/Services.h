#pragma once
// The engine services a running game reaches without being handed them: the persistent store,
// the platform bridge and HTTP. The program (headless runner or window front end) installs them
// at start-up; tests install fakes with ScopedServices. Pointers are never owned here.

#include <cassert>

namespace engine {

class SettingsStore;
class Platform;
class HttpClient;
class AudioBackend;

class Services {
 public:
  static SettingsStore& Store() { return *Checked(state().store); }
  static Platform& Device() { return *Checked(state().platform); }
  static HttpClient& Http() { return *Checked(state().http); }
  // Audio may be absent (a silent run); callers check.
  static AudioBackend* Audio() { return state().audio; }

  static bool HasStore() { return state().store != nullptr; }
  static bool HasHttp() { return state().http != nullptr; }

  struct Set {
    SettingsStore* store = nullptr;
    Platform* platform = nullptr;
    HttpClient* http = nullptr;
    AudioBackend* audio = nullptr;
  };
  static void Install(const Set& set) { state() = set; }
  static Set Current() { return state(); }

 private:
  template <typename T>
  static T* Checked(T* pointer) {
    assert(pointer != nullptr && "engine service used before the program installed it");
    return pointer;
  }
  static Set& state() {
    static Set set;
    return set;
  }
};

// Installs services for the lifetime of a scope and puts the previous ones back.
class ScopedServices {
 public:
  explicit ScopedServices(const Services::Set& set) : previous_(Services::Current()) { Services::Install(set); }
  ~ScopedServices() { Services::Install(previous_); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  Services::Set previous_;
};

}  // namespace engine
