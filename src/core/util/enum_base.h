#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/exceptions.h"

namespace Quenfold {

// The base of enumeration classes whose values are named static objects:
//
//   class Fruit : public EnumBase<Fruit, int> {
//    public:
//     using EnumBase::EnumBase;
//     static const Fruit Apple, Pear;
//   };
//   const Fruit Fruit::Apple{1, "Apple"};
//
// Each value registers itself with its class when it is made; Parse and All look there.
template <class E, class T>
class EnumBase {
 public:
  EnumBase(T value, std::string name) : value_(std::move(value)), name_(std::move(name)) {
    for (const E* existing : Mapping()) {
      if (existing->Name() == name_) {
        throw ArgumentException("An item with the same key has already been added. Key: " + name_);
      }
    }
    Mapping().push_back(static_cast<const E*>(this));
  }
  // Values are static objects; one that goes away early leaves its class's list too.
  ~EnumBase() {
    auto& mapping = Mapping();
    std::erase(mapping, static_cast<const E*>(this));
  }
  EnumBase(const EnumBase&) = delete;
  EnumBase& operator=(const EnumBase&) = delete;

  const T& Value() const { return value_; }
  const std::string& Name() const { return name_; }
  std::string ToString() const { return name_; }

  // The value registered under that name, or nullptr.
  static const E* Parse(std::string_view name) {
    for (const E* e : Mapping()) {
      if (e->Name() == name) return e;
    }
    return nullptr;
  }

  // Every value of the class in the order the objects were made.
  static const std::vector<const E*>& All() { return Mapping(); }

 protected:
  // An unregistered value object, for a stored form read back before its owner resolves it by
  // name (SerializableEnumBase).
  EnumBase() = default;

 private:
  // One list per enumeration class, made on first use so values defined in any translation unit
  // can register during static initialisation. It is never destroyed: values in other libraries
  // leave it from their own destructors, which may run after this library's.
  static std::vector<const E*>& Mapping() {
    static auto* mapping = new std::vector<const E*>();
    return *mapping;
  }

  T value_;
  std::string name_;
};

}  // namespace Quenfold
