#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/image.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::UI {

// Scales a background image by the canvas's scale relative to the scaled holder, so a
// background inside the holder still covers a screen taller than 9:16.
class BackgroundScaler : public platform::Component {
 public:
  platform::Image* m_Image() const { return image_.Get(); }
  CustomCanvasScaler* m_Scaler() const { return scaler_.Get(); }

  virtual void Handle();

 protected:
  void Start() override;
  void OnEnable() override { Handle(); }

 private:
  platform::Handle<platform::Image> image_;
  platform::Handle<CustomCanvasScaler> scaler_;
};

}  // namespace Quenfold::UI
