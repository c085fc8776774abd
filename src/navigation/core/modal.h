#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/base/qf_model.h"
#include "navigation/core/modal_options.h"

namespace Quenfold {
class IEventBus;
}

namespace Quenfold::Navigation {
class Node;
}

namespace Quenfold::Modals {

enum class Status : std::int32_t { Hidden = 0, Visible = 1, Enter = 2, Exit = 3 };

// The model of one modal on the scene, with a private bus on which its life is announced.
class Modal : public QFModel {
 public:
  explicit Modal(Options modalOptions);
  ~Modal() override;

  IEventBus& myBus() const { return *myBus_; }
  const std::shared_ptr<IEventBus>& myBusShared() const { return myBus_; }
  const Options& options() const { return options_; }

  std::optional<Status> CurrentStatus() const { return _currentStatus; }
  // A new value is announced on the private bus: Hidden AtModalHide, Visible AtModalShow, Enter
  // AtModalEnter, Exit AtModalExit. Setting the current value again announces nothing.
  void SetCurrentStatus(std::optional<Status> newStatus);
  void Init(Status newStatus) { SetCurrentStatus(newStatus); }

  virtual void Show() { SetCurrentStatus(Status::Visible); }
  virtual void Hide() { SetCurrentStatus(Status::Hidden); }

  Navigation::Node* myNavigationNode = nullptr;

 private:
  std::shared_ptr<IEventBus> myBus_;
  Options options_;
  std::optional<Status> _currentStatus;
};

}  // namespace Quenfold::Modals
