/*
 * Builds the auto-win widget in code and registers its builder, so that a screen can attach it by
 * feature and resource slug. The root holds two separate branches: a message for the newer board,
 * and a button with its own message for a classic board. Both start inactive, so an attached
 * widget shows nothing until a board asks for it.
 */
#include "orlun_view/game_screen/auto_win_button_templates.h"

#include <string>
#include <vector>

#include "classic_board/auto_end/auto_win_button.h"
#include "board/aids/auto_win_message_board_v2.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;

constexpr Color kPill = Color::FromBytes(8, 44, 28, 230);
constexpr const char* kFinishing = "Finishing the round...";

// A dark pill with a gold rim and a line of text, filling its parent.
SceneObject* Pill(const std::string& name, SceneObject* parent, const std::string& text, Color face) {
  SceneObject* rim = platform::Stretched(name, parent);
  rim->AddComponent<platform::Image>()->SetColor(ScreenArt::kGold);
  SceneObject* inside = platform::Stretched("Face", rim);
  // The gold image fills the parent and the face is inset by 5 units on each side: in a parent of
  // 300 by 100 the face is 290 by 90, which leaves a 5-unit rim.
  platform::RectTransform::Of(inside)->SetOffsetMin({5.0f, 5.0f});
  platform::RectTransform::Of(inside)->SetOffsetMax({-5.0f, -5.0f});
  inside->AddComponent<platform::Image>()->SetColor(face);
  ScreenArt::Label("Text", inside, text, 40, ScreenArt::kCream, true);
  // The rim is the parent of the face and the text, so switching it off hides the whole pill.
  return rim;
}

SceneObject* BuildAutoWinButton(SceneObject* parent) {
  SceneObject* root = platform::Stretched(AutoWinButtonTemplates::kResourceSlug, parent);
  // The game screen writes this slot as a literal when it attaches the template, so a rename has
  // to be made in both places.
  root->AddComponent<Insertable>(std::vector<std::string>{AutoWinButtonTemplates::kSlot});

  // The newer board plays itself out once no card is face down; this says so.
  SceneObject* message = Pill("AutoWinMessage", root, kFinishing, kPill);
  message->SetActive(false);
  root->AddComponent<BoardV2::AutoWinMessageBoardV2>()->autoWinMessage = message;

  // A classic board connects the button; until then it stays hidden.
  SceneObject* classic = platform::Stretched("ClassicAutoWin", root);
  Pill(AutoWinButton::kBackgroundName, classic, "AUTO WIN", ScreenArt::kGo);
  // Only the message is switched off by itself, so activating the classic branch shows the button
  // without it.
  Pill(AutoWinButton::kUserMessageName, classic, kFinishing, kPill)->SetActive(false);
  classic->AddComponent<platform::Button>();
  classic->AddComponent<AutoWinButton>();
  classic->SetActive(false);
  return root;
}

// The constant exists only to run the registration during static initialisation.
[[maybe_unused]] const bool autoWinButtonTemplatesRegistered = [] {
  AutoWinButtonTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void AutoWinButtonTemplates::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, kSkin, kResourceSlug, BuildAutoWinButton);
}

}  // namespace Quenfold
