#pragma once

#include <memory>
#include <typeinfo>
#include <string>
#include <utility>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"
#include "core/util/exceptions.h"
#include "core/util/type_name.h"

namespace Quenfold::BoardV2 {

// Makes a board component with the board as its only argument.
class SolitaireBoardComponentFactory {
 public:
  template <class T>
  static std::unique_ptr<T> Create(SolitaireBoardModel* board) {
    return std::make_unique<T>(board);
  }
};

// A board's registry of components. The order of registration is the order in which they hear
// and validate the board's payloads.
class SolitaireBoardManagers : public ISolitaireBoardManagers {
 public:
  SolitaireBoardManagers();
  ~SolitaireBoardManagers() override;
  SolitaireBoardManagers(const SolitaireBoardManagers&) = delete;
  SolitaireBoardManagers& operator=(const SolitaireBoardManagers&) = delete;

  // Raises "Solitaire board already has <T> component!" when a T (or subclass) that does not
  // allow several is registered already.
  template <class T>
  T* AddComponent(SolitaireBoardModel* board) {
    if (T* existing = GetComponent<T>(); existing && !existing->MultipleComponentsAllowed()) {
      throw Exception("Solitaire board already has " + FullTypeName(typeid(T)) + " component!");
    }
    std::unique_ptr<T> made = SolitaireBoardComponentFactory::Create<T>(board);
    T* raw = made.get();
    components.push_back(std::move(made));
    viewsDirty_ = true;
    found_.clear();
    return raw;
  }

  // Appends without any check; the registry owns the component from here on.
  SolitaireBoardComponent* AddComponent(std::unique_ptr<SolitaireBoardComponent> component);
  // Removes it when registered; the caller gets it back (none when it was not registered).
  std::unique_ptr<SolitaireBoardComponent> RemoveComponent(SolitaireBoardComponent* component);

  // The first T registered, or null. Boards ask for the same few parts many times a move, so the
  // answer for each T is kept until the list changes.
  template <class T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const auto& [kept, found] : found_) {
      if (kept == type) return static_cast<T*>(found);
    }
    T* first = nullptr;
    for (const auto& c : components) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        first = t;
        break;
      }
    }
    found_.emplace_back(type, const_cast<void*>(static_cast<const void*>(first)));
    return first;
  }

  template <class T>
  std::vector<T*> GetAllComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  void GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const override;
  void GetMoveValidators(std::vector<IMoveValidator*>& out) const override;

  // CustomRelease of each component in order, then drops their references; the registry is
  // unusable afterwards.
  void Release() override;
  bool IsReleased() const { return released; }
  int Count() const { return static_cast<int>(components.size()); }

 private:
  std::vector<std::unique_ptr<SolitaireBoardComponent>> components;
  // Released components, kept until the registry goes so no caller is left with a dead one.
  std::vector<std::unique_ptr<SolitaireBoardComponent>> retired_;
  // Listener and validator views of the list, rebuilt only when the list changes.
  mutable std::vector<IMoveCallbackListener*> listeners_;
  mutable std::vector<IMoveValidator*> validators_;
  mutable bool viewsDirty_ = true;
  // GetComponent's answers by the type asked for (null ones too), as cast to that type.
  mutable std::vector<std::pair<const std::type_info*, void*>> found_;
  bool released = false;

  void RefreshViews() const;
};

}  // namespace Quenfold::BoardV2
