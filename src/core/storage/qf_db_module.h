#pragma once

#include "core/modules/qf_module.h"

namespace Quenfold {

class DBHelper;

// Opens the game's database when the modules start: on a worker, after the frame that starts it.
class QFDBModule : public QFModule {
 public:
  static constexpr const char* DB_FILE = "qfdb";

  void AtStartApp() override;
  // The open helper of the file (one per file name, so the same as QFDBManager's). Asked of
  // DBHelper each time and kept in dbHelperInstance, so a reset helper is never handed out.
  static DBHelper* GetHelper();

  // The helper opened at start; valid until DBHelper::ResetInstance of the file.
  static inline DBHelper* dbHelperInstance = nullptr;
};

}  // namespace Quenfold
