#pragma once

#include <exception>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace Quenfold {

// The logging facade over the engine log. Information and warnings print in development builds
// only; errors and exceptions always print. The build flags are read once, on first use.
class Logger {
 public:
  static void Info(std::string_view message);
  static void Warn(std::string_view message);
  static void Error(std::string_view message);
  // The exception's type and message, at the exception level.
  static void Exception(const std::exception& exception);
  // Development builds: as Exception; other builds: Error with the message only.
  static void DebugException(const std::exception& exception);
  static void LogDebugException(const std::exception& exception) { DebugException(exception); }

  // Elapsed-time measurements between two named points, in development builds only. An empty
  // label names the caller ("Class::Function"); no label at all means the empty label.
  static void TimingStart(std::optional<std::string_view> label = std::string_view(),
                          std::source_location caller = std::source_location::current());
  static void TimingEnd(std::optional<std::string_view> label = std::string_view(),
                        std::source_location caller = std::source_location::current());

  static bool Enabled();
  static bool TimingsEnabled();

  // The label an empty timing label stands for, from a compiler function signature such as
  // "void Quenfold::QFModuleManagerAsync::StartApp()": "QFModuleManagerAsync::StartApp".
  static std::string CallerLabel(std::string_view functionSignature);

  // Reads the build flags again and forgets running measurements.
  static void ResetForTests();
};

}  // namespace Quenfold
