/*
 * Runs a debug scene in which floors are built, restyled, photographed and slid sideways. Start
 * wires the controls and starts a routine that waits for the office before it builds the first
 * street. A variant switch goes through fixed stages: static flags, forced collections, office
 * type, street, then new layouts and collections. The floor methods work on the list from
 * DebugFloors, while totBgPieces and totFloors hold the shown street in left-to-right order, which
 * the recycling after each slide keeps up.
 */
#include "orlun_view/floors/orlun_debug_orlun_big.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_manager.h"
#include "core/config/config_version.h"
#include "core/util/logger.h"
#include "orlun/floors/orlun_manager_office.h"
#include "orlun_view/floors/orlun_background_vm.h"
#include "orlun_view/floors/orlun_debug_collection_selector.h"
#include "orlun_view/floors/orlun_floor_vm.h"
#include "orlun_view/floors/orlun_vm.h"
#include "platform/animation/tween_animation.h"
#include "platform/display/canvas_presenter.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Quenfold {

namespace {

// Every active and enabled sideways move under the objects, in one sequence from time 0.
template <class Views>
platform::Sequence SidewaysMoves(const Views& views) {
  platform::Sequence sequence = platform::TweenSystem::Current().CreateSequence();
  for (const auto* view : views) {
    for (auto* move : view->GetSceneObject()->template GetComponentsInChildren<platform::TweenAnimation>()) {
      if (move->id != OrlunVM::kMoveFloorSideways || !move->Enabled()) continue;
      // A move may still be running from an earlier play; it is killed first so that two tweens do
      // not drive the same object.
      if (platform::Tween running = move->GetTween()) running.Kill(false);
      sequence.Insert(0.0f, move->CreateTween());
    }
  }
  return sequence;
}

void ShiftX(platform::SceneObject* object, float by) {
  platform::Vector3 at = object->GetTransform().LocalPosition();
  at.x += by;
  object->GetTransform().SetLocalPosition(at);
}

}  // namespace

void OrlunDebugOrlunBig::Start() {
  QFBehaviour::Start();
  // The office arrives through this callback and may come after Start has returned. Until then
  // orlunManagerOffice is null, which is why BuildStartScene waits for it and RetypeOffice checks
  // it.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<OrlunManagerOffice>>(
      this, [this](StickyChannel::ProviderRequestAsync<OrlunManagerOffice>& e) { orlunManagerOffice = e.Instance(); });
  OrlunManagerOfficeHOF::overrideHOF = true;
  OrlunManagerOfficeHOFAndEvents::overrideOrlunType = true;
  ShowHof();
  if (isHofSwitchButton != nullptr) {
    isHofSwitchButton->OnClick().AddListener([this] {
      OrlunManagerOfficeHOF::isDebugHOF = !OrlunManagerOfficeHOF::isDebugHOF;
      ShowHof();
      CollectionAll();
    });
  }
  if (typeDropdown != nullptr) typeDropdown->OnValueChanged().AddListener([this](int value) { SwitchVariant(value); });
  if (replaceAnimationToggle != nullptr) {
    // The toggle takes over the current static flag without notifying, so showing the state does
    // not count as a change by the user.
    replaceAnimationToggle->SetIsOnWithoutNotify(OrlunManagerOffice::isDebugReplaceAnimationEnabled);
    replaceAnimationToggle->OnValueChanged().AddListener([](bool on) { OrlunManagerOffice::isDebugReplaceAnimationEnabled = on; });
  }
  ShowSlideButton();
  if (darknessSlider != nullptr) {
    darknessSlider->OnValueChanged().AddListener([this](float p) {
      if (darknessOverlay == nullptr) return;
      // The slider works backwards: 0 gives alpha 100, 40 gives 60, and 100 or more gives 0.
      // Clamping comes before the cast because a negative float does not convert to an unsigned
      // byte in a defined way.
      darknessOverlay->SetColor(platform::Color::FromBytes(19, 7, 1, static_cast<std::uint8_t>(std::clamp(100.0f - p, 0.0f, 255.0f))));
      darknessOverlay->GetSceneObject()->SetActive(true);
    });
  }
  StartRoutine(BuildStartScene());
}

platform::Routine OrlunDebugOrlunBig::BuildStartScene() {
  co_await platform::Seconds(kBuildAfter);
  co_await platform::Until([this] { return orlunManagerOffice != nullptr; });
  // These flags are static and outlive the scene, so a variant chosen earlier has to be cleared
  // before the office type is worked out.
  OrlunManagerOfficeHOFAndEvents::isDebugBasement = false;
  OrlunManagerOfficeHOFAndEvents::isDebugXpromo = false;
  OrlunManagerOfficeHOFAndEvents::isDebugTrickOrTreat = false;
  if (debugCollectionSelector != nullptr) debugCollectionSelector->ForceDefaultCollections();
  RetypeOffice();
  DefaultStreet();
  // The street is chosen first, since that decides which floors are active and so get built.
  for (OrlunFloorVM* floor : DebugFloors()) {
    if (floor->GetSceneObject()->ActiveInHierarchy()) floor->DebugStartBuilder();
  }
}

void OrlunDebugOrlunBig::ShowHof() {
  if (isHofText != nullptr) isHofText->SetText(OrlunManagerOfficeHOF::isDebugHOF ? kHof : kDefault);
}

void OrlunDebugOrlunBig::RetypeOffice() {
  // The type is stored, not looked up on each use, so this has to run after every change of the
  // variant flags.
  if (orlunManagerOffice != nullptr) orlunManagerOffice->currentOrlunType = orlunManagerOffice->GetOrlunType();
}

std::vector<OrlunFloorVM*> OrlunDebugOrlunBig::DebugFloors() const {
  std::vector<OrlunFloorVM*> all;
  // The lists are joined in this order and the first occurrence counts: {a, b}, {} and {b, c} give
  // a, b, c. The result is a fresh vector, so callers can loop over it while the member lists
  // change.
  for (const std::vector<OrlunFloorVM*>* list : {&orlun1, &orlun2, &totFloors}) {
    for (OrlunFloorVM* floor : *list) {
      // The columns may stand in the default street too; each floor is built once.
      if (floor != nullptr && std::find(all.begin(), all.end(), floor) == all.end()) all.push_back(floor);
    }
  }
  return all;
}

void OrlunDebugOrlunBig::SwitchVariant(int value) {
  // At most one flag ends up true. A value that matches none of the three variants clears them all
  // and falls through to the default collections and street.
  OrlunManagerOfficeHOFAndEvents::isDebugBasement = value == BasementVariant;
  OrlunManagerOfficeHOFAndEvents::isDebugXpromo = value == XpromoVariant;
  OrlunManagerOfficeHOFAndEvents::isDebugTrickOrTreat = value == TrickOrTreatVariant;
  if (debugCollectionSelector != nullptr) {
    switch (value) {
      case BasementVariant: debugCollectionSelector->ForceBasementCollections(); break;
      case XpromoVariant: debugCollectionSelector->ForceXpromoCollections(); break;
      case TrickOrTreatVariant: debugCollectionSelector->ForceTrickOrTreatCollections(); break;
      default: debugCollectionSelector->ForceDefaultCollections(); break;
    }
  }
  RetypeOffice();
  if (value == TrickOrTreatVariant) {
    TrickOrTreatStreet();
  } else {
    DefaultStreet();
  }
  LayoutsAll();
  CollectionAll();
}

void OrlunDebugOrlunBig::RecycleAllFloors() {
  for (OrlunFloorVM* floor : DebugFloors()) floor->RecycleLayout();
}

void OrlunDebugOrlunBig::TakeStreet(platform::SceneObject* container) {
  // The old street's floors leave totFloors here, and with it DebugFloors unless a column holds
  // them too. RecycleAllFloors therefore has to run before this call.
  totBgPieces = container->GetComponentsInChildren<OrlunBackgroundPieceVM>(true);
  totFloors = container->GetComponentsInChildren<OrlunFloorVM>(true);
  ShowSlideButton();
}

void OrlunDebugOrlunBig::ShowSlideButton() {
  if (slideButton != nullptr) slideButton->SetInteractable(StreetSlides());
}

bool OrlunDebugOrlunBig::StreetSlides() const {
  // The answer follows the container's own active flag, so the containers must be switched before
  // TakeStreet refreshes the button.
  return trickOrTreatOrlunContainer != nullptr && trickOrTreatOrlunContainer->ActiveSelf();
}

void OrlunDebugOrlunBig::DefaultStreet() {
  RecycleAllFloors();
  if (defaultOrlunContainer != nullptr) defaultOrlunContainer->SetActive(true);
  if (trickOrTreatOrlunContainer != nullptr) trickOrTreatOrlunContainer->SetActive(false);
  if (trickOrTreatOrlunContainer_editor != nullptr) trickOrTreatOrlunContainer_editor->SetActive(false);
  if (defaultOrlunContainer != nullptr) {
    TakeStreet(defaultOrlunContainer);
  } else {
    // Without a default container the lists are emptied, so that later calls do not go on working
    // with the floors of the street just hidden.
    totBgPieces.clear();
    totFloors.clear();
    ShowSlideButton();
  }
}

void OrlunDebugOrlunBig::TrickOrTreatStreet() {
  RecycleAllFloors();
  // Both containers are required. If either is missing, the default street is shown and the rest
  // of the variant switch goes on with that.
  if (trickOrTreatOrlunContainer == nullptr || trickOrTreatOrlunContainer_editor == nullptr) {
    Logger::Error(kNoTrickOrTreatMessage);
    DefaultStreet();
    return;
  }
  if (defaultOrlunContainer != nullptr) defaultOrlunContainer->SetActive(false);
  // There is no editor here: the device's street is the one shown.
  trickOrTreatOrlunContainer_editor->SetActive(false);
  trickOrTreatOrlunContainer->SetActive(true);
  TakeStreet(trickOrTreatOrlunContainer);
}

void OrlunDebugOrlunBig::LayoutsAll() {
  for (OrlunFloorVM* floor : DebugFloors()) {
    if (!floor->GetSceneObject()->ActiveInHierarchy()) continue;
    // A random layout is only asked of a floor that has both a blueprint and a current layout; the
    // others go through the builder first.
    if (floor->blueprintLayout != nullptr && floor->currentLayout != nullptr) {
      floor->DebugTotallyRandomLayout();
    } else {
      floor->DebugStartBuilder();
    }
  }
}

void OrlunDebugOrlunBig::CollectionAll() {
  for (OrlunFloorVM* floor : DebugFloors()) {
    if (floor->GetSceneObject()->ActiveInHierarchy()) floor->DebugTotallyRandomCollection();
  }
}

void OrlunDebugOrlunBig::ColorsAll() {
  for (OrlunFloorVM* floor : DebugFloors()) {
    if (floor->GetSceneObject()->ActiveInHierarchy()) floor->DebugTotallyRandomColors();
  }
}

std::string OrlunDebugOrlunBig::ScreenIt() {
  const std::filesystem::path folder = platform::Application::PersistentDataPath() / kScreensFolder /
                                       ConfigManager::ConfigVersion().GetFullVersion();
  std::error_code error;
  // The error code overload reports failure without throwing. The code is not read, because a
  // missing folder shows up as a failed save below.
  std::filesystem::create_directories(folder, error);
  const float time = platform::Engine::Current().GetTime().TimeSinceStart();
  // The name comes from the running time, so 12.5 seconds gives orlun_debug_12.5.png. The caller
  // gets the full path, or an empty string when saving failed.
  const std::string file = fmt::format("orlun_debug_{}.png", time);
  std::string why;
  if (!platform::SaveCanvasesAsPng(folder / file, &why)) {
    Logger::Error("Could not save the screenshot " + (folder / file).string() + ": " + why);
    return {};
  }
  Logger::Info("Saved in " + folder.string() + "/" + file);
  return (folder / file).string();
}

void OrlunDebugOrlunBig::DoSideWaysAnimation() {
  if (bgAnimationRunning || !StreetSlides()) return;
  bgAnimationRunning = true;
  auto play = [this](platform::Sequence sequence, void (OrlunDebugOrlunBig::*recycle)()) {
    // The callback is appended after all moves were inserted at time 0, so the lists are reordered
    // only once the longest move has ended.
    sequence.AppendCallback([this, recycle] {
      bgAnimationRunning = false;
      (this->*recycle)();
    });
    sequence.SetTarget(this);
    sequence.Play();
  };
  if (!totBgPieces.empty()) play(SidewaysMoves(totBgPieces), &OrlunDebugOrlunBig::RecycleBackground);
  // Floors slide only in pairs or more, because index 1 is the one coming into view.
  if (totFloors.size() >= 2) {
    // The house that slides into view shows something new.
    totFloors[1]->DebugTotallyRandomCollection();
    play(SidewaysMoves(totFloors), &OrlunDebugOrlunBig::RecycleStreetFloors);
  }
  // When neither sequence was started, no callback will clear the flag, and the next call would be
  // turned away at the top.
  if (totBgPieces.empty() && totFloors.size() < 2) bgAnimationRunning = false;
}

void OrlunDebugOrlunBig::RecycleBackground() {
  if (totBgPieces.empty()) return;
  OrlunBackgroundPieceVM* first = totBgPieces.front();
  // The front piece moves only once it is a full width to the left. With width 1000 and pieces at
  // -1000, 0 and 1000, it is shifted by 3000 to 2000, right behind the last one.
  if (first->GetSceneObject()->GetTransform().LocalPosition().x > -pieceWidth) return;
  totBgPieces.erase(totBgPieces.begin());
  totBgPieces.push_back(first);
  ShiftX(first->GetSceneObject(), pieceWidth * static_cast<float>(totBgPieces.size()));
}

void OrlunDebugOrlunBig::RecycleStreetFloors() {
  if (totFloors.empty()) return;
  OrlunFloorVM* first = totFloors.front();
  totFloors.erase(totFloors.begin());
  totFloors.push_back(first);
  // previousFloor links each floor to its left neighbour and must follow the new order. From a, b,
  // c the list becomes b, c, a: b loses its predecessor and a gets c.
  if (!totFloors.empty()) totFloors.front()->previousFloor = nullptr;
  ShiftX(first->GetSceneObject(), pieceWidth * static_cast<float>(totFloors.size()));
  first->previousFloor = totFloors.size() >= 2 ? totFloors[totFloors.size() - 2] : nullptr;
}

}  // namespace Quenfold
