#pragma once

// ICU opened at its first use: loading its libraries maps and relocates about 1.5 MiB that a run
// which never sorts menu names or checks an address would carry for nothing. Callers use ICU's C
// functions through IcuFunction, whose name is the one ICU's headers give (version included).
//   static const auto open = QF_ICU_FUNCTION(ucol_open);
//   if (open != nullptr) { ... open(locale, &status) ... }

#define QF_ICU_NAME_TEXT(name) #name
#define QF_ICU_NAME(name) QF_ICU_NAME_TEXT(name)
#define QF_ICU_FUNCTION(name) ::Quenfold::IcuFunction<decltype(&name)>(QF_ICU_NAME(name))

namespace Quenfold {

// The address of an ICU function by its versioned name; null when ICU cannot be opened (logged
// once) or lacks it. Safe from any thread.
void* IcuSymbol(const char* versionedName);

template <class Function>
Function IcuFunction(const char* versionedName) {
  return reinterpret_cast<Function>(IcuSymbol(versionedName));
}

}  // namespace Quenfold
