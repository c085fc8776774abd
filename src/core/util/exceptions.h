#pragma once

#include <stdexcept>
#include <string>

namespace Quenfold {

// The error kinds the framework raises, named after the ones callers expect to catch. Each
// carries its fixed message as what().
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InvalidOperationException : public Exception {
 public:
  using Exception::Exception;
};

class ArgumentException : public Exception {
 public:
  using Exception::Exception;
};

// Names the parameter that was null, as "Value cannot be null. (Parameter 'e')".
class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(const std::string& paramName)
      : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')"),
        paramName_(paramName) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class NotImplementedException : public Exception {
 public:
  NotImplementedException() : Exception("The method or operation is not implemented.") {}
  using Exception::Exception;
};

class InvalidCastException : public Exception {
 public:
  using Exception::Exception;
};

// Text that does not read as the number asked for.
class FormatException : public Exception {
 public:
  using Exception::Exception;
};

class OverflowException : public Exception {
 public:
  using Exception::Exception;
};

class NullReferenceException : public Exception {
 public:
  NullReferenceException() : Exception("Object reference not set to an instance of an object.") {}
  using Exception::Exception;
};

}  // namespace Quenfold
