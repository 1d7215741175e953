#pragma once
// What a screen does with the global buttons. A screen's state implements the ones it supports;
// callers test for the interface (dynamic_cast) before calling.

namespace Quillet {

class IBack {
 public:
  virtual ~IBack() = default;
  virtual void OnBackBtnTap() = 0;
};

class IInvite {
 public:
  virtual ~IInvite() = default;
  virtual void OnInviteBtnTap() = 0;
};

class IShuffle {
 public:
  virtual ~IShuffle() = default;
  virtual void OnShuffleBtnTap() = 0;
};

class IVideo {
 public:
  virtual ~IVideo() = default;
  virtual void OnVideoBtnTap() = 0;
};

class IHint {
 public:
  virtual ~IHint() = default;
  virtual void OnHintBtnTap() = 0;
};

class IDic {
 public:
  virtual ~IDic() = default;
  virtual void OnDictionaryBtnTap() = 0;
};

class IBonusWords {
 public:
  virtual ~IBonusWords() = default;
  virtual void OnBonusWordBtnTap() = 0;
};

}  // namespace Quillet
