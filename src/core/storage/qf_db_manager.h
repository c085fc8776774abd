#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class DBHelper;

// Opens the game's database when the scene starts and announces it with DBChannel::InitDone.
class QFDBManager : public QFBehaviour {
 public:
  static constexpr const char* DB_FILE = "qfdb";

  static DBHelper* GetHelper();

 protected:
  void Start() override;
};

}  // namespace Quenfold
