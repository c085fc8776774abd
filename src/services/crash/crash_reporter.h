#pragma once

#include <functional>
#include <string>

namespace Quenfold {

// One way a crash report leaves the device.
class ICrashReporter {
 public:
  // Told on the main thread whether the service took the report (a 2xx answer).
  using Delivered = std::function<void(bool accepted)>;

  virtual ~ICrashReporter() = default;
  // `delivered`, when given, hears how the post ended; a reporter that posts nothing never calls it.
  virtual void Report(const std::string& errorClass, const std::string& message, const std::string& severity,
                      const std::string& stackTrace, Delivered delivered = {}) = 0;
  virtual std::string GetName() const = 0;
};

}  // namespace Quenfold
