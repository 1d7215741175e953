#pragma once
// A manager a test needs: Must(X::Instance()) answers it, or fails the test with the manager's
// name when the scene has none (by throwing, which the test runner reports as a failure of that
// test), instead of dereferencing nothing.
//
//   Must(ApplicationSceneManager::Instance())->SwitchToHomeScene();

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace testing_support {

template <typename T>
T* Must(T* instance, const char* what = nullptr) {
  if (instance == nullptr) {
    throw std::runtime_error(std::string("the test needs ") + (what != nullptr ? what : typeid(T).name()) +
                             ", and there is none");
  }
  return instance;
}

}  // namespace testing_support
