#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "core/time/throttle_callback.h"
#include "economy/shop/conversion/conversion_slider_vm.h"
#include "economy/shop/conversion/diamonds_to_magic_terms.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {
class RuntimeFeatureBundle;
}  // namespace Quenfold

namespace Quenfold::Diamonds {

// Where a description of half-width `halfWidth` at canvas x `x` goes so that it stays inside the
// band of `canvasWidth` less `marginPercentage` split between both edges: its new local x.
float PlaceInsideBand(float x, float halfWidth, float canvasWidth, float marginPercentage);

// The shops' slider from no magic to all the diamonds buy; it opens at the maximum.
class DiamondsToMagicConversionSliderVM : public Currencies::Converters::ConversionSliderVM {
 public:
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "ConversionSlider";
  static void Register(RuntimeFeatureBundle& bundle);

  ~DiamondsToMagicConversionSliderVM() override;
  void UpdateSliderValues();
  const DiamondsToMagicTerms& Terms() const { return terms; }

  platform::Handle<platform::SceneObject> conversionDescriptionContainer;
  platform::Handle<platform::RectTransform> conversionDescriptionMovableContainer;
  float movableContainerMarginPercentage = 10.0f;
  platform::Handle<platform::Text> diamondsQuantityText;
  platform::Handle<platform::Text> magicQuantityText;
  // Filled by Start from the module manager when the build has one.
  DiamondsToMagicTerms terms;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnConvertButtonPressed() override;
  void OnSliderValueChanged(int value) override;

 private:
  void UpdateConvertDetails(int diamonds, int magic);
  void CheckMovableContainer();

  bool sliderMoved = false;
  platform::Handle<platform::RectTransform> canvasContainer;
};

// A single button that converts everything the diamonds buy.
class DiamondsToMagicConversionButtonVM : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kResourceSlug = "ConversionButton";
  static void Register(RuntimeFeatureBundle& bundle);

  ~DiamondsToMagicConversionButtonVM() override;
  void UpdateButtonValues();
  void OnConvertButtonPressed();
  const DiamondsToMagicTerms& Terms() const { return terms; }

  platform::Handle<platform::SceneObject> animationTrasform;
  platform::Handle<platform::Button> convertButton;
  platform::Handle<platform::Text> diamondsValue;
  platform::Handle<platform::Text> magicValue;
  DiamondsToMagicTerms terms;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<ThrottleCallback> convertButtonClick;
};

}  // namespace Quenfold::Diamonds
