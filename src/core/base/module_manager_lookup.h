#pragma once

namespace Quenfold {

class IQFModuleManager;

// Asks the master bus for the live module manager (QFModuleChannel.GetModuleManager); raises
// "Missing QFModuleManager or not initialized yet." when nobody answers.
IQFModuleManager& RequestModuleManager();

inline constexpr const char* kMissingModuleManagerMessage = "Missing QFModuleManager or not initialized yet.";

}  // namespace Quenfold
