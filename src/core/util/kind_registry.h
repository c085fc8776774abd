#pragma once

#include <map>
#include <string>

namespace Quenfold {

// Lets an early layer ask whether an object is of a class a later layer defines (or derives from
// it): the later layer registers the class under its name, the asker names the class it wants.
// A class nobody registered is never matched.
template <class Base>
class KindRegistry {
 public:
  using Test = bool (*)(const Base* object);

  static void Add(const std::string& kind, Test test) { Tests()[kind] = test; }
  static bool Is(const Base* object, const std::string& kind) {
    if (object == nullptr) return false;
    const auto found = Tests().find(kind);
    return found != Tests().end() && found->second(object);
  }

 private:
  static std::map<std::string, Test>& Tests() {
    static std::map<std::string, Test> tests;
    return tests;
  }
};

// A file-scope object in the defining layer: `const KindRegistration<QFBehaviour, Modal> r{"Modal"};`
template <class Base, class Kind>
struct KindRegistration {
  explicit KindRegistration(const std::string& kind) {
    KindRegistry<Base>::Add(kind, [](const Base* object) { return dynamic_cast<const Kind*>(object) != nullptr; });
  }
};

}  // namespace Quenfold
