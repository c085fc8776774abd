#pragma once

namespace Quenfold {

class PersistentConnectionQFModule;

// The developer commands of the active connection manager, in development builds; nothing when
// the module is missing or off.
void AddPersistentConnectionDebugCommands(PersistentConnectionQFModule* module);

}  // namespace Quenfold
