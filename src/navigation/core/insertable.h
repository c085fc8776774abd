#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/ui/ui_event.h"

namespace Quenfold {

class Slot;

// An object, or the root of an object template, that may go into the slots carrying one of its
// labels.
class Insertable : public QFBehaviour {
 public:
  Insertable() = default;
  explicit Insertable(std::vector<std::string> slotLabels) : labels(std::move(slotLabels)) {}

  bool Fits(const Slot& slot) const;
  const std::optional<std::vector<std::string>>& GetLabels() const { return labels; }
  // The first label; raises when there is none.
  const std::string& FirstLabel() const;
  // "<object> labels : a b " (nothing after the colon without labels).
  virtual std::string ToString() const;

  // Set by the template; missing and empty differ only in the log.
  std::optional<std::vector<std::string>> labels;
};

// A named place in the scene: things are put into it by label. Final: slot searches walk whole
// subtrees, and a final class is told by the class it was added as instead of a cast.
class Slot final : public Insertable {
 public:
  Slot() { Enlist(); }
  explicit Slot(std::vector<std::string> slotLabels) : Insertable(std::move(slotLabels)) { Enlist(); }
  ~Slot() override;

  // Every slot there is, in no order: a search by label looks at these instead of walking the scene.
  static const std::vector<Slot*>& All() { return Everyone(); }

  // Some label of the insertable equals some label of the slot, exactly; a side without labels
  // logs "labels are null" and fits nothing.
  bool Fits(const Insertable& insertable) const;
  // First or last among its siblings: drawn behind or in front of them.
  void SendToBack();
  void BringToFront();

  // Run after something was attached at or below the slot.
  platform::UIEvent<> AtAttached;

 private:
  static std::vector<Slot*>& Everyone();
  void Enlist();
  std::size_t listedAt_ = 0;
};

}  // namespace Quenfold
