/*
 * Declares the parts of the statistics modal: the node that opens it, the modal that handles its
 * events, the view model that links scrolling and page buttons, and the pages with their rows. The
 * node and the template registration share the slugs kept in the modal class. Scene objects are
 * held through handles, which are checked before use because the objects may be gone. The
 * statistics manager is reached by plain pointer, received from the bus.
 */
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"
#include "ui/paging/horizontal_scroll_snap_page.h"

namespace platform {
class Text;
}

namespace Quenfold {

class HorizontalScrollSnapPagination;
class HorizontalScrollSnapRecycled;
class MyStatsDataObject;
class MyStatsManager;
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

// One row of the statistics: label and value.
class MyStatsCell : public QFBehaviour {
 public:
  void InitCell(const std::shared_ptr<MyStatsDataObject>& data);

  platform::Handle<platform::Text> labelText;
  platform::Handle<platform::Text> valueText;
  // Shared with the manager's list, so the entry outlives a rebuild there.
  std::shared_ptr<MyStatsDataObject> myStatsData;
};

// One page of the statistics view; the first page after start waits behind its loader.
class MyStatsPage : public HorizontalScrollSnapPage {
 public:
  static constexpr float kFirstWait = 0.8f;

  void Init(std::int32_t newPageNumber) override;
  void Clear(std::int32_t newPageNumber) override;
  void Release() override;
  // Starts a fill directly, with neither loader nor delay, and does nothing on a loaded page.
  void FillWithDataIfNotLoaded(std::int32_t newPageNumber) override;

  platform::Handle<platform::SceneObject> achievementsContainer;
  platform::Handle<platform::SceneObject> loader;
  // In row order from the top; an entry's place in the page's data picks its cell.
  std::vector<platform::Handle<MyStatsCell>> myStatsCells;
  // True from the end of a fill until Release. It guards against a second fill and lets Clear skip
  // pages without data.
  bool isDataLoaded = false;
  // Not owned: the module's unique_ptr holds the manager. Null until the announcement arrives.
  MyStatsManager* myStatsManager = nullptr;
  std::vector<std::shared_ptr<MyStatsDataObject>> myStatsData;

 private:
  void SetData(std::int32_t page, bool wait);
  platform::Routine Fill();
  void ShowLoader(bool show);
};

// Binds the page count to the scroll view and the page buttons.
class MyStatsViewModel : public QFBehaviour {
 public:
  platform::Handle<HorizontalScrollSnapPagination> pagesHandler;
  platform::Handle<HorizontalScrollSnapRecycled> scrollSnap;
  // Zero-based, like the page numbers the manager takes.
  std::int32_t startPage = 0;
  MyStatsManager* myStatsManager = nullptr;

 protected:
  void Start() override;
};

// The statistics modal: its close button finishes it.
class MyStatsModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  // Feature, skin and resource together name the template, and the node asks for it by the same
  // constants.
  static constexpr const char* kFeatureSlug = "MyStatsModal";
  static constexpr const char* kResourceSlug = "MyStatsModal";
  static constexpr const char* kSkin = "default";

  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

 private:
  // Set when the modal is attached; a close event before that does nothing.
  platform::Handle<Modals::ModalViewModel> myModalView;
};

// The statistics screen's node: always valid, it attaches "MyStatsModal".
class MyStatsNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "MyStatsScreen";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return MyStatsModal::kFeatureSlug; }
};

}  // namespace Quenfold
