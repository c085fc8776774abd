#pragma once

#include "platform/scene/component.h"

namespace platform {

// Sizes a layout group uses for its object instead of the rectangle's own. A negative value means
// "not set"; an ignored element is left alone by the group. A change marks the parent's group.
class LayoutElement : public Component {
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { Set(ignoreLayout_, value); }
  float MinWidth() const { return minWidth_; }
  float MinHeight() const { return minHeight_; }
  float PreferredWidth() const { return preferredWidth_; }
  float PreferredHeight() const { return preferredHeight_; }
  float FlexibleWidth() const { return flexibleWidth_; }
  float FlexibleHeight() const { return flexibleHeight_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;

 protected:
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  void Changed();
};

}  // namespace platform
