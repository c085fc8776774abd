#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/maths/color.h"

namespace platform {
class Image;
}  // namespace platform

namespace Quenfold {

class BaseAvatarView;

// Marks a player slot of the bracket; its object's name is the slot's name.
class TreeAvatarSlotHandler : public QFBehaviour {
 public:
  bool HasAvatar() const { return GetAvatarView() != nullptr; }
  BaseAvatarView* GetAvatarView() const;
  bool HasAvatarAndHasPlayerAttached() const;
};

// One line of the bracket: drawn plain, or lit once a winner went along it.
class TreeBracketViewModel : public QFBehaviour {
 public:
  virtual void SetHighlight(bool newValue);
  bool IsHighlighted() const { return highlighted_; }

  platform::Color defaultImage = platform::Color::FromBytes(70, 96, 120);
  platform::Color highlightImage = platform::Color::FromBytes(250, 200, 70);
  platform::Color highlightVerticalImage = platform::Color::FromBytes(250, 200, 70);
  bool isVertical = false;

 protected:
  platform::Image* Target();
  bool highlighted_ = false;
};

// A line whose light is an overlay over it (its first child's image unless set), hidden until lit.
class TreeBracketViewModelWithOverlay : public TreeBracketViewModel {
 public:
  void SetHighlight(bool newValue) override;
  platform::Image* highlight = nullptr;

 protected:
  void Start() override;

 private:
  platform::Image* Overlay();
};

// Lights the lines of the holder an avatar sits in (the object two levels above it).
class TreeBracketManager : public QFBehaviour {
 public:
  static constexpr const char* kIn = "_in";
  static constexpr const char* kOut = "_out";
  static constexpr const char* kVertical = "_vertical";

  // With outBrackets every line but those leading in, else only the lines leading in.
  void Hightlight(BaseAvatarView* avatarView, bool outBrackets);
};

}  // namespace Quenfold
