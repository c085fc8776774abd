#pragma once

#include <memory>

#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"

namespace Quenfold {

class BoardStateManager;

// The saved round's module: makes the keeper that writes and clears the stored round.
class BoardStateQFModule : public QFModule {
 public:
  BoardStateQFModule();
  ~BoardStateQFModule() override;

  // Which board's history the keeper saves and clears: true for the live boards.
  QFModuleProperty use_board_v2{this, "use_board_v2", false};

  void AtStartApp() override;
  BoardStateManager* GetBoardStateManager() const { return boardStateManager.get(); }

 private:
  std::unique_ptr<BoardStateManager> boardStateManager;
};

}  // namespace Quenfold
