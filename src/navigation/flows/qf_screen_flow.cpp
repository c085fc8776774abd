#include "navigation/flows/qf_screen_flow.h"

#include <memory>

#include "navigation/core/manager.h"

namespace Quenfold::RAVazuruzud {
namespace {

// The flow a manager is built with when no starter built one.
[[maybe_unused]] const bool registered = [] {
  Navigation::Manager::SetDefaultFlow([] { return std::make_shared<QFScreenFlow>(); });
  return true;
}();

}  // namespace
}  // namespace Quenfold::RAVazuruzud
