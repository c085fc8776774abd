#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenfold::Debug {

using Action = std::function<void()>;
using ActionWithParameter = std::function<void(const std::string&)>;

// One name of a command path: a section (children, no action) or a command (an action).
class DebugMenuTreeNode {
 public:
  DebugMenuTreeNode(std::string name, Action action) : name(std::move(name)), action(std::move(action)) {}
  virtual ~DebugMenuTreeNode() = default;
  DebugMenuTreeNode(const DebugMenuTreeNode&) = delete;
  DebugMenuTreeNode& operator=(const DebugMenuTreeNode&) = delete;

  virtual bool HasAction() const { return static_cast<bool>(action); }
  virtual bool HasParameter() const { return false; }
  virtual std::string GetDefaultParameter() const { return {}; }
  virtual void InvokeAtion(const std::string& param);

  DebugMenuTreeNode* FindChild(std::string_view childName) const;
  void AddChildNode(const std::vector<std::string>& path, Action action);
  void AddChildNode(const std::vector<std::string>& path, ActionWithParameter action, std::string defaultParamValue);
  void RemoveChildNode(const std::vector<std::string>& path);
  Action GetActionForChild(std::string_view childName) const;
  // The children's names and plain actions, in the menu's order; empty without children.
  std::vector<std::pair<std::string, Action>> GetActionList() const;
  // In the menu's order; nullptr until the first child came.
  const std::vector<std::unique_ptr<DebugMenuTreeNode>>* GetChildren() const;
  void Clear();

  DebugMenuTreeNode* parent = nullptr;
  std::string name;
  Action action;

 private:
  friend class DebugMenuTree;
  // The child of that name, made as a section when there is none.
  DebugMenuTreeNode* SectionFor(std::string_view childName);
  void AddCommand(std::string_view childName, Action newAction);
  void AddCommand(std::string_view childName, ActionWithParameter newAction, std::string defaultParamValue);
  DebugMenuTreeNode* AddNewChild(std::unique_ptr<DebugMenuTreeNode> childNode);
  void RemoveChildNode(std::string_view childName);
  static std::vector<std::string> RemoveFirstElement(const std::vector<std::string>& source);
  void SortChildren() const;

  using Children = std::vector<std::unique_ptr<DebugMenuTreeNode>>;
  std::unique_ptr<Children> children;
  // Registration appends; the order is made when someone reads the list, so a run that never
  // shows the menu never loads the collation.
  mutable bool childrenSorted_ = true;
  // Where the last look-up of a child found it; the next one starts there.
  mutable std::size_t foundLast_ = 0;
};

// A command that takes one text, offered with a starting value.
class DebugMenuTreeNodeWithParameter : public DebugMenuTreeNode {
 public:
  DebugMenuTreeNodeWithParameter(std::string name, ActionWithParameter action, std::string defaultValue)
      : DebugMenuTreeNode(std::move(name), nullptr),
        actionWithParameter(std::move(action)),
        defaultParamValue(std::move(defaultValue)) {}
  bool HasAction() const override { return static_cast<bool>(actionWithParameter); }
  bool HasParameter() const override { return true; }
  std::string GetDefaultParameter() const override { return defaultParamValue; }
  void InvokeAtion(const std::string& param) override;

  ActionWithParameter actionWithParameter;
  std::string defaultParamValue;
};

// The debug menu's commands by path ("Magic/Magic +10"), as nested sections, with the section the
// menu shows now. Children are kept in a case-ignoring linguistic order.
class DebugMenuTree {
 public:
  static constexpr const char* pathSeparator = "/";

  DebugMenuTree();

  void Add(std::string_view path, Action action);
  void Add(std::string_view path, ActionWithParameter action, std::string defaultValue);
  // Removes the path's node and the sections it leaves empty; the root is current afterwards.
  void Remove(std::string_view path);
  void Select(std::string_view name);
  void GoBack();
  // The current section's entries; nullptr when it never had children.
  std::unique_ptr<std::vector<std::pair<std::string, Action>>> GetActionList() const;
  const std::vector<std::unique_ptr<DebugMenuTreeNode>>* GetActionNodes() const { return currentNode->GetChildren(); }
  void Clear();
  bool IsAtRoot() const { return currentNode == root.get(); }

  const DebugMenuTreeNode& Root() const { return *root; }
  const DebugMenuTreeNode& Current() const { return *currentNode; }
  // The node at the path, or nullptr; `deepest` gets the last node the walk reached.
  const DebugMenuTreeNode* Find(std::string_view path, const DebugMenuTreeNode** deepest = nullptr) const;
  // The path's parts: cut at every separator, empty parts dropped, nothing trimmed.
  static std::vector<std::string> SplitPath(std::string_view path);

 private:
  void MakeRootCurrent();

  std::unique_ptr<DebugMenuTreeNode> root;
  DebugMenuTreeNode* currentNode;
  // What Clear dropped while a section of it was shown.
  std::vector<std::unique_ptr<DebugMenuTreeNode::Children>> cleared;
};

// The tree of the debug menu the game shows, for readers beside its owner (the command line);
// nullptr while there is no menu (release builds, tests of other parts).
const DebugMenuTree* ShownMenuTree();
void SetShownMenuTree(const DebugMenuTree* tree);

}  // namespace Quenfold::Debug
