#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/text_form.h"

namespace Quenfold::DebugLog {

// The framework's debug line: the game clock in seconds, ": ", the label, a blank, then each
// argument as "<text>". At game time 12.5: "12.5: QFModuleManager <x>".
std::string Line(std::string_view what, std::initializer_list<std::string> texts);
std::string Line(std::string_view what, const std::string* texts, std::size_t count);
// Adds the start of a line made now, the game clock and ": ", to `out`.
void AppendLineStart(std::string& out);

// Writes the line through Logger::Info.
void Write(std::string_view what, std::initializer_list<std::string> texts);
// A routine line as it stands, at the same level: written out only when the run asks for debug lines.
void Text(std::string_view message);
// Writes the line later on the main thread (in development builds): callable from any thread.
void WriteLater(std::string what, std::vector<std::string> texts);

}  // namespace Quenfold::DebugLog
