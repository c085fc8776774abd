/*
 * Shows a ribbon by switching on the child named "Background" plus the enum value's name, so
 * GameResultWin picks BackgroundGameResultWin, after writing any text into that child's own label.
 */
#include "navigation/menus/ribbon_view_model.h"

#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {

const char* RibbonViewModel::ToString(Backgrounds background) {
  switch (background) {
    case Backgrounds::TournamentRed: return "TournamentRed";
    case Backgrounds::GameResultWin: return "GameResultWin";
    case Backgrounds::GameResultLose: return "GameResultLose";
    case Backgrounds::GameResultDraw: return "GameResultDraw";
    case Backgrounds::CrossPromo: return "CrossPromo";
  }
  // Reached by a value without a case above; Init then looks for a child named just "Background".
  return "";
}

void RibbonViewModel::Init(const std::string& text, Backgrounds backgroundName) {
  const std::string kind = ToString(backgroundName);
  platform::SceneObject* background = GetSceneObject()->Find("Background" + kind);
  if (background == nullptr) throw Exception("Ribbon view malformed, cannot find Background" + kind);
  if (text.empty()) {
    background->SetActive(true);
    return;
  }
  // The label is checked before anything is switched on, so a malformed ribbon throws with its
  // background left untouched.
  platform::SceneObject* title = background->Find("TitleText");
  auto* label = title != nullptr ? title->GetComponent<platform::Text>() : nullptr;
  if (label == nullptr) throw Exception("Ribbon view malformed, cannot find text in " + kind);
  label->SetText(text);
  background->SetActive(true);
}

}  // namespace Quenfold
