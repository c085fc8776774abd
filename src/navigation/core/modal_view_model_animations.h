#pragma once

#include <memory>

#include "core/base/qf_model.h"
#include "platform/maths/vector.h"

namespace Quenfold::Modals {

class Modal;
class ModalViewModel;

// The frame's in and out animations: the tweens of the content holder named by the options'
// animation ids, given their end value, duration, ease, direction and completion. An id the
// frame template lacks is warned about once and its end is reported at once, so no modal can
// become impossible to close.
class ModalViewModelAnimations : public QFModel {
 public:
  explicit ModalViewModelAnimations(ModalViewModel& view);
  ~ModalViewModelAnimations() override;

  void UpdateAnimations();
  void StartInAnimation();
  void StartOutAnimation();
  void InAnimationFinished();
  void OutAnimationFinished();

  // The canvas size the moves go by, measured by the first modal of the run (zero before).
  static platform::Vector2 canvasSize;
  static void ResetForTests() { canvasSize = {}; }

 private:
  void MeasureCanvas();
  void Start(bool in);

  ModalViewModel* modalViewModel;
  std::shared_ptr<Modal> modal;
  bool inConfigured_ = false;
  bool outConfigured_ = false;
};

}  // namespace Quenfold::Modals
