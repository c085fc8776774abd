#pragma once

#include <string>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class PiggyBankStorageBase;

// The piggy-bank commands of the debug menu, in development builds only, once the piggy bank's
// storage is announced: without the piggy-bank module the section is missing.
class DebugPiggyBank : public QFBehaviour {
 public:
  static constexpr int clearAmount = -10000000;

  PiggyBankStorageBase* piggyBankManager = nullptr;

  // Text that is not a whole number changes nothing.
  void AddFromText(const std::string& text);

 protected:
  void Start() override;

 private:
  void AddCommands();
  // Icons fly into the piggy-bank counter first, then the balance changes.
  void AddWithAnimation(int amount);
  void Change(int amount);
  bool added_ = false;
};

}  // namespace Quenfold
