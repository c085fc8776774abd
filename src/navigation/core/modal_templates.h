#pragma once

namespace Quenfold {

class RuntimeFeatureBundle;

// The shared templates of feature "QFModal": "modal_slot" (an empty slot, named and labelled
// after the modal it receives) and "modal_base" (the frame every modal is shown in). They are in
// the build's bundle from start-up; Register adds them again, for a bundle or a template registry
// that was emptied.
class ModalTemplates {
 public:
  static constexpr const char* kSkin = "default";

  static void Register(RuntimeFeatureBundle& bundle);
};

}  // namespace Quenfold
