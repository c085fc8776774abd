#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/logger.h"
#include "core/base/qf_behaviour.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_templates.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/modal_view_model_animations.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::Testing {

using platform::SceneObject;

// Everything a node and its modal did, in order, as "<what>:<screen or content>".
using Journal = std::shared_ptr<std::vector<std::string>>;

// A node that writes what the manager asks of it into the journal and answers its validity from
// a flag. With a modal template it shows that template when attached.
class RecordingNode : public Navigation::Node {
 public:
  RecordingNode(std::string label, Journal journal, bool valid = true, std::string resource = {})
      : valid(valid), label_(std::move(label)), journal_(std::move(journal)), resource_(std::move(resource)) {
    hasModal = !resource_.empty();
  }

  bool IsValid(const std::any& args) override {
    journal_->push_back("IsValid:" + label_);
    lastValidityArgs = args;
    return valid;
  }
  void Attach(const std::shared_ptr<QFScreen>& attached, const std::any&) override {
    journal_->push_back("Attach:" + label_);
    if (onAttach) onAttach();
    if (!resource_.empty()) AttachModalWithCallback(GetResourceSlug(resource_), attached);
  }
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override { journal_->push_back("Deattach:" + label_); }
  void Resume(const std::any& args) override {
    journal_->push_back("Resume:" + label_);
    lastResumeArgs = args;
  }
  void Pause() override { journal_->push_back("Pause:" + label_); }
  std::string GetFeatureSlug() override { return "test_feature"; }

  bool valid;
  std::any lastValidityArgs;
  std::any lastResumeArgs;
  std::function<void()> onAttach;

 private:
  std::string label_;
  Journal journal_;
  std::string resource_;
};

// A flow of nodes and queues set up by the test.
class TestFlow : public Navigation::IScreenFlow {
 public:
  void Setup(Navigation::Manager&, IEventBus& bus) override {
    for (auto& [name, node] : registrations) bus.Publish(std::make_shared<StickyChannel::RegisterNode>(name, node));
  }
  const ScreenTable& GetScreens() override { return screens; }

  std::vector<std::pair<std::string, Navigation::Node*>> registrations;
  ScreenTable screens;
};

// A content component that writes every relayed modal message into the journal.
class ListeningContent : public platform::Component, public Modals::IModalEventListener {
 public:
  ListeningContent(std::string label, Journal journal) : label_(std::move(label)), journal_(std::move(journal)) {}

  void AtModalAttach(Events::ModalChannel::AtModalAttach&) override { Note("AtModalAttach"); }
  void AtModalShow(Events::ModalChannel::AtModalShow&) override { Note("AtModalShow"); }
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) override { Note("AtModalClickOverlay"); }
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) override {
    Note("AtModalTouchClose");
    if (onClose) onClose();
  }
  void AtModalHide(Events::ModalChannel::AtModalHide&) override { Note("AtModalHide"); }
  void AtModalDetach(Events::ModalChannel::AtModalDetach&) override { Note("AtModalDetach"); }
  void AtModalEnter(Events::ModalChannel::AtModalEnter&) override { Note("AtModalEnter"); }
  void AtModalExit(Events::ModalChannel::AtModalExit&) override { Note("AtModalExit"); }
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) override {
    Note("AtModalInAnimationFinished");
  }
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) override {
    Note("AtModalOutAnimationFinished");
  }

  std::function<void()> onClose;

 private:
  void Note(const char* what) { journal_->push_back(std::string(what) + ":" + label_); }
  std::string label_;
  Journal journal_;
};

// An engine test with the core's process-wide state fresh and, when built, the navigation scene:
// the root "QFNavManager" (a canvas fitted to 1080 x 1920 with its scaled holder and the layers
// CanvasScreen, CanvasModal and CanvasPopup), the slot manager, the resource loader and the
// node transitions.
class NavigationTest : public UiTest {
 public:
  NavigationTest() : journal(std::make_shared<std::vector<std::string>>()) { ResetNavigation(); }
  ~NavigationTest() override { ResetNavigation(); }

  static void ResetNavigation() {
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
    QFModel::ResetForTests();
    Logger::ResetForTests();
    Navigation::Manager::ResetForTests();
    Modals::ModalViewModelAnimations::ResetForTests();
  }

  void BuildNavigationScene() {
    root = platform::CreateUiObject(SlotManager::kNavManagerName);
    root->AddComponent<platform::Canvas>();
    scaler = root->AddComponent<UI::CustomCanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetMatchWidthOrHeight(1.0f);
    SceneObject* holder = scaler->GetScaledHolder();
    for (const char* layer : {"CanvasScreen", "CanvasModal", "CanvasPopup"}) {
      platform::RectTransform::Of(platform::CreateUiObject(layer, holder))->Stretch();
    }
    services = SceneObject::Create("Navigation");
    loader = services->AddComponent<ResourceLoader>(nullptr, bundle);
    slots = services->AddComponent<SlotManager>();
    services->AddComponent<Navigation::NodeTransitionsViewModel>();
    Step();
  }

  // A content template "test_feature/<skin>/<resource>": a panel with a listening component,
  // going into the slot `slotName` with these options.
  // With closeOnPanel the close button goes to the panel's top-right corner when the modal shows.
  void AddContentTemplate(const std::string& resource, const std::string& slotName, Modals::Options options,
                          const std::string& skin = "default", bool closeOnPanel = false) {
    Journal into = journal;
    bundle->AddTemplate("test_feature", skin, resource, [=](SceneObject* parent) {
      SceneObject* content = platform::CreateUiObject(resource, parent);
      platform::RectTransform::Of(content)->Stretch();
      auto* insertable = content->AddComponent<Modals::ModalInsertable>();
      insertable->labels = std::vector<std::string>{slotName};
      insertable->modalOptions = options;
      SceneObject* panel = platform::CreateUiObject("Panel", content);
      platform::RectTransform::Of(panel)->SetSizeDelta({800.0f, 1000.0f});
      panel->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(235, 225, 200));
      SceneObject* title = platform::CreateUiObject("Title", panel);
      auto* titleRect = platform::RectTransform::Of(title);
      titleRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      titleRect->SetPivot({0.5f, 1.0f});
      titleRect->SetSizeDelta({0.0f, 160.0f});
      titleRect->SetAnchoredPosition({0.0f, -40.0f});
      auto* text = title->AddComponent<platform::Text>();
      text->SetText(resource);
      text->SetFontSize(72);
      text->SetColor(platform::Color::FromBytes(60, 40, 30));
      text->SetAlignment(platform::TextAnchor::MiddleCenter);
      if (closeOnPanel) {
        SceneObject* corner = platform::CreateUiObject("CloseCorner", panel);
        auto* cornerRect = platform::RectTransform::Of(corner);
        cornerRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        cornerRect->SetSizeDelta({110.0f, 110.0f});
        insertable->modalOptions.customCloseButtonPosition = corner;
      }
      content->AddComponent<ListeningContent>(resource, into);
      return content;
    });
  }

  IEventBus& bus() { return EventBus::Instance(); }

  // The journal's entries that start with one of the prefixes.
  std::vector<std::string> JournalOf(std::initializer_list<std::string> prefixes) const {
    std::vector<std::string> out;
    for (const std::string& line : *journal) {
      for (const std::string& prefix : prefixes) {
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
      }
    }
    return out;
  }

  std::shared_ptr<RuntimeFeatureBundle> bundle = [] {
    auto made = std::make_shared<RuntimeFeatureBundle>();
    ModalTemplates::Register(*made);
    return made;
  }();
  Journal journal;
  SceneObject* root = nullptr;
  SceneObject* services = nullptr;
  UI::CustomCanvasScaler* scaler = nullptr;
  ResourceLoader* loader = nullptr;
  SlotManager* slots = nullptr;
};

// A screen of the Modal layer.
struct TestModalScreen : QFScreen {
  TestModalScreen() : QFScreen(false, ScreenType::Modal) {}
};

// A navigation test that shows content templates as the modal of TestModalScreen, through the
// manager, the node, the slot manager and the modal frame.
class ModalTest : public NavigationTest {
 public:
  ModalTest() {
    BuildNavigationScene();
    bus().AddListener<NavigationChannel::Close>(&closes, [this](NavigationChannel::Close&) { ++closes; });
  }

  // Registers the content template and opens its screen; the modal is shown by the end.
  void Show(const std::string& resource, Modals::Options options, bool closeOnPanel = false) {
    AddContentTemplate(resource, "slot_" + resource, std::move(options), "default", closeOnPanel);
    node = std::make_unique<RecordingNode>("node", journal, true, resource);
    flow = std::make_shared<TestFlow>();
    flow->registrations.emplace_back("TestModalScreen", node.get());
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<TestModalScreen>()));
  }

  Modals::ModalViewModel* View() const { return node ? node->modalView() : nullptr; }
  SceneObject* Holder() const { return View()->myContentGO.Get(); }

  std::unique_ptr<RecordingNode> node;
  std::shared_ptr<TestFlow> flow;
  std::unique_ptr<Navigation::Manager> manager;
  int closes = 0;
};

}  // namespace Quenfold::Testing
