#include "core/debug/debug_menu_tree.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/util/icu_library.h"

namespace Quenfold::Debug {
namespace {

// ICU's collation functions, looked up at the first sort.
struct CollationFunctions {
  decltype(&uloc_getDefault) defaultLocale = QF_ICU_FUNCTION(uloc_getDefault);
  decltype(&ucol_open) open = QF_ICU_FUNCTION(ucol_open);
  decltype(&ucol_strcollUTF8) compare = QF_ICU_FUNCTION(ucol_strcollUTF8);
  decltype(&ucol_close) close = QF_ICU_FUNCTION(ucol_close);

  bool Complete() const { return defaultLocale != nullptr && open != nullptr && compare != nullptr && close != nullptr; }
};

const CollationFunctions& Collation() {
  static const CollationFunctions functions;
  return functions;
}

// The current locale's collation; case only breaks ties of otherwise equal names.
class MenuNameOrder {
 public:
  MenuNameOrder() {
    const CollationFunctions& icu = Collation();
    if (!icu.Complete()) return;
    UErrorCode status = U_ZERO_ERROR;
    // The C locale's collation puts capitals first: the root's serves it.
    const char* locale = icu.defaultLocale();
    if (locale == nullptr || std::strcmp(locale, "en_US_POSIX") == 0) locale = "";
    collator_.reset(icu.open(locale, &status));
    if (U_FAILURE(status)) collator_.reset();
  }
  bool Less(const std::string& a, const std::string& b) const {
    if (collator_) {
      UErrorCode status = U_ZERO_ERROR;
      const UCollationResult order = Collation().compare(collator_.get(), a.data(), static_cast<int32_t>(a.size()),
                                                         b.data(), static_cast<int32_t>(b.size()), &status);
      if (U_SUCCESS(status) && order != UCOL_EQUAL) return order == UCOL_LESS;
    }
    return a < b;  // names the collation cannot tell apart still get one order
  }

 private:
  struct Close {
    void operator()(UCollator* collator) const { Collation().close(collator); }
  };
  std::unique_ptr<UCollator, Close> collator_;
};

const MenuNameOrder& NameOrder() {
  thread_local const MenuNameOrder order;
  return order;
}

}  // namespace

// From a copy: a command may remove itself from the menu while it runs.
void DebugMenuTreeNode::InvokeAtion(const std::string&) {
  if (Action run = action) run();
}

void DebugMenuTreeNodeWithParameter::InvokeAtion(const std::string& param) {
  if (ActionWithParameter run = actionWithParameter) run(param);
}

// Names are unique within a parent, so where the scan starts does not change what it finds.
// Screens register their commands in the same order at every opening, a section's one after
// another: it starts at the child found last, which the next look-up often wants again (the
// section) or follows (the section's next command).
DebugMenuTreeNode* DebugMenuTreeNode::FindChild(std::string_view childName) const {
  if (!children) return nullptr;
  const std::size_t count = children->size();
  std::size_t at = foundLast_ < count ? foundLast_ : 0;
  for (std::size_t seen = 0; seen < count; ++seen) {
    DebugMenuTreeNode* child = (*children)[at].get();
    if (child->name == childName) {
      foundLast_ = at;
      return child;
    }
    if (++at == count) at = 0;
  }
  return nullptr;
}

std::vector<std::string> DebugMenuTreeNode::RemoveFirstElement(const std::vector<std::string>& source) {
  return source.empty() ? source : std::vector<std::string>(source.begin() + 1, source.end());
}

// Screens add their commands again at each opening: the sections are walked down in place, the
// path not copied at each level.
void DebugMenuTreeNode::AddChildNode(const std::vector<std::string>& path, Action newAction) {
  if (path.empty()) return;
  DebugMenuTreeNode* node = this;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) node = node->SectionFor(path[i]);
  node->AddCommand(path.back(), std::move(newAction));
}

void DebugMenuTreeNode::AddChildNode(const std::vector<std::string>& path, ActionWithParameter newAction,
                                     std::string defaultParamValue) {
  if (path.empty()) return;
  DebugMenuTreeNode* node = this;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) node = node->SectionFor(path[i]);
  node->AddCommand(path.back(), std::move(newAction), std::move(defaultParamValue));
}

DebugMenuTreeNode* DebugMenuTreeNode::SectionFor(std::string_view childName) {
  if (DebugMenuTreeNode* existing = FindChild(childName)) return existing;
  return AddNewChild(std::make_unique<DebugMenuTreeNode>(std::string(childName), nullptr));
}

// A name there already keeps its node, children and kind included; only its plain action is
// taken over (none from a command that takes text).
void DebugMenuTreeNode::AddCommand(std::string_view childName, Action newAction) {
  if (DebugMenuTreeNode* existing = FindChild(childName)) {
    existing->action = std::move(newAction);
    return;
  }
  AddNewChild(std::make_unique<DebugMenuTreeNode>(std::string(childName), std::move(newAction)));
}

void DebugMenuTreeNode::AddCommand(std::string_view childName, ActionWithParameter newAction,
                                   std::string defaultParamValue) {
  if (DebugMenuTreeNode* existing = FindChild(childName)) {
    existing->action = nullptr;
    return;
  }
  AddNewChild(std::make_unique<DebugMenuTreeNodeWithParameter>(std::string(childName), std::move(newAction),
                                                               std::move(defaultParamValue)));
}

DebugMenuTreeNode* DebugMenuTreeNode::AddNewChild(std::unique_ptr<DebugMenuTreeNode> childNode) {
  if (!children) children = std::make_unique<std::vector<std::unique_ptr<DebugMenuTreeNode>>>();
  childNode->parent = this;
  childrenSorted_ = false;
  return children->emplace_back(std::move(childNode)).get();
}

void DebugMenuTreeNode::SortChildren() const {
  if (childrenSorted_ || !children) return;
  const MenuNameOrder& order = NameOrder();
  // Names are unique within a parent, so the order is total.
  std::sort(children->begin(), children->end(), [&order](const auto& a, const auto& b) { return order.Less(a->name, b->name); });
  childrenSorted_ = true;
}

const std::vector<std::unique_ptr<DebugMenuTreeNode>>* DebugMenuTreeNode::GetChildren() const {
  SortChildren();
  return children.get();
}

void DebugMenuTreeNode::RemoveChildNode(const std::vector<std::string>& path) {
  if (path.empty()) return;
  if (path.size() > 1) {
    if (DebugMenuTreeNode* next = FindChild(path.front())) next->RemoveChildNode(RemoveFirstElement(path));
    return;
  }
  RemoveChildNode(path.front());
}

void DebugMenuTreeNode::RemoveChildNode(std::string_view childName) {
  if (!children) return;
  const auto at = std::find_if(children->begin(), children->end(), [&](const auto& child) { return child->name == childName; });
  if (at == children->end()) return;
  children->erase(at);
  // An emptied section goes too, and so on upward; commands and the root stay.
  if (name != "root" && !action && children->empty() && parent != nullptr) parent->RemoveChildNode(std::string(name));
}

Action DebugMenuTreeNode::GetActionForChild(std::string_view childName) const {
  const DebugMenuTreeNode* child = FindChild(childName);
  return child != nullptr ? child->action : nullptr;
}

std::vector<std::pair<std::string, Action>> DebugMenuTreeNode::GetActionList() const {
  std::vector<std::pair<std::string, Action>> list;
  if (!children) return list;
  SortChildren();
  list.reserve(children->size());
  for (const auto& child : *children) list.emplace_back(child->name, child->action);
  return list;
}

void DebugMenuTreeNode::Clear() {
  if (children) children->clear();
  children.reset();
}

DebugMenuTree::DebugMenuTree() : root(std::make_unique<DebugMenuTreeNode>("root", nullptr)), currentNode(root.get()) {}

std::vector<std::string> DebugMenuTree::SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  // One allocation for the parts, not one per growth.
  parts.reserve(static_cast<std::size_t>(std::count(path.begin(), path.end(), pathSeparator[0])) + 1);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(pathSeparator, start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

namespace {

// The path's parts as views of it, the same parts SplitPath cuts: each but the last goes to
// `section`, which returns the node to go on from; the last is returned, empty without parts.
template <class Section>
std::string_view WalkMenuPath(std::string_view path, Section&& section) {
  std::string_view last;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(DebugMenuTree::pathSeparator[0], start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!last.empty()) section(last);
      last = path.substr(start, end - start);
    }
    start = end + 1;
  }
  return last;
}

}  // namespace

// Added again by every screen opening: the path is walked as views of itself, nothing copied.
void DebugMenuTree::Add(std::string_view path, Action action) {
  DebugMenuTreeNode* node = root.get();
  const std::string_view last = WalkMenuPath(path, [&node](std::string_view part) { node = node->SectionFor(part); });
  if (!last.empty()) node->AddCommand(last, std::move(action));
}

void DebugMenuTree::Add(std::string_view path, ActionWithParameter action, std::string defaultValue) {
  DebugMenuTreeNode* node = root.get();
  const std::string_view last = WalkMenuPath(path, [&node](std::string_view part) { node = node->SectionFor(part); });
  if (!last.empty()) node->AddCommand(last, std::move(action), std::move(defaultValue));
}

void DebugMenuTree::Remove(std::string_view path) {
  root->RemoveChildNode(SplitPath(path));
  MakeRootCurrent();
}

void DebugMenuTree::MakeRootCurrent() {
  currentNode = root.get();
  cleared.clear();
}

void DebugMenuTree::Select(std::string_view name) {
  if (DebugMenuTreeNode* child = currentNode->FindChild(name)) currentNode = child;
}

void DebugMenuTree::GoBack() {
  if (currentNode->name == "root" || currentNode->parent == nullptr) return;
  currentNode = currentNode->parent;
  if (currentNode == root.get()) cleared.clear();
}

std::unique_ptr<std::vector<std::pair<std::string, Action>>> DebugMenuTree::GetActionList() const {
  if (currentNode->GetChildren() == nullptr) return nullptr;
  return std::make_unique<std::vector<std::pair<std::string, Action>>>(currentNode->GetActionList());
}

void DebugMenuTree::Clear() {
  // A section shown now stays alive, children and parents, until the menu leaves it.
  if (!IsAtRoot() && root->children) {
    cleared.push_back(std::move(root->children));
  }
  root->Clear();
}

const DebugMenuTreeNode* DebugMenuTree::Find(std::string_view path, const DebugMenuTreeNode** deepest) const {
  const DebugMenuTreeNode* node = root.get();
  for (const std::string& part : SplitPath(path)) {
    const DebugMenuTreeNode* child = node->FindChild(part);
    if (child == nullptr) {
      if (deepest != nullptr) *deepest = node;
      return nullptr;
    }
    node = child;
  }
  if (deepest != nullptr) *deepest = node;
  return node == root.get() ? nullptr : node;
}

namespace {
const DebugMenuTree*& ShownTree() {
  static const DebugMenuTree* tree = nullptr;
  return tree;
}
}  // namespace

const DebugMenuTree* ShownMenuTree() { return ShownTree(); }
void SetShownMenuTree(const DebugMenuTree* tree) { ShownTree() = tree; }

}  // namespace Quenfold::Debug
