#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/base/liveness.h"

namespace Quenfold {

class DBHelper;

// Opens the game's database when the scene starts (on a worker, after the frame it starts in) and
// announces it with DBChannel::InitDone.
class QFDBManager : public QFBehaviour {
 public:
  static constexpr const char* DB_FILE = "qfdb";

  // As QFDBModule's: asked of DBHelper each time and kept in dbHelperInstance.
  static DBHelper* GetHelper();

  // The helper opened at start; valid until DBHelper::ResetInstance of the file.
  static inline DBHelper* dbHelperInstance = nullptr;

 protected:
  void Start() override;

 private:
  platform::Liveness liveness_{platform::Liveness::OnFirstUse{}};
};

}  // namespace Quenfold
