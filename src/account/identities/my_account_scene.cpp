// A development scene: the account modal filled with two sample saved games, at the step that
// `--floor` names (1 the choice, 2 the confirmation, 3 the retry), to look at its layout
// (`--scene my-account`).
#include <memory>

#include "account/identities/my_account_modal.h"
#include "core/app/launch.h"
#include "core/config/game_utils.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {
namespace {

using platform::SceneObject;

// Builds one reply in the nested form that DXLDocument is constructed from, with a single game in
// it. Only a social sample carries "btoken", so the guest and the social document differ in that
// key as well as in their numbers.
Json SampleDocument(const char* dxlId, bool social, int floor, int score, int magic) {
  // Json::array is spelled out because a bare braced list with one element is ambiguous in
  // nlohmann json and may not become an array.
  Json globals = {{"device_id", Json::array({"sample-device"})}};
  if (social) globals["btoken"] = "sample-token";
  // The same id is passed to the DXLDocument constructor below, so the sample game and the
  // document agree on it.
  Json game = {{"game_id", GameUtils::GetGameIDDXL()},
               {"custom_data", {{"round", floor}, {"score_sum", score}}},
               {"currency", Json::array({{{"n", "magic"}, {"q", magic}}})}};
  return {{"data", {{"dxlId", dxlId}, {"globals", globals}, {"games", Json::array({game})}, {"now", 1}, {"new_user", false}}}};
}

void CreateMyAccountScene(Launch& launch) {
  SceneObject* canvas = platform::CreateUiObject("MyAccountCanvas");
  canvas->AddComponent<platform::Canvas>();
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  scaler->SetMatchWidthOrHeight(0.5f);
  SceneObject* background = platform::CreateUiObject("Background", canvas);
  platform::RectTransform::Of(background)->Stretch();
  background->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(18, 92, 58));

  SceneObject* content = BuildMyAccountModal(canvas);
  auto* view = content->GetComponent<MyAccountViewModel>();
  auto wallet = std::make_shared<DXLDocumentWallet>();
  // The samples fit a login: the old document is the guest at round 12 with 35 magic, the new one
  // the social identity at round 31 with 120.
  wallet->oldDocument = std::make_unique<DXLDocument>(SampleDocument("local", false, 12, 48'250, 35), GameUtils::GetGameIDDXL());
  wallet->newDocument = std::make_unique<DXLDocument>(SampleDocument("other", true, 31, 152'900, 120), GameUtils::GetGameIDDXL());
  wallet->isLoginTriggered = true;
  wallet->showDocumentSelectionModal = true;
  // Returns before the wallet reaches the view, so the retry step shows without any documents.
  if (launch.options.floor == 3) {
    view->ShowRetry([] {});  // a failed fetch comes before any choice
    return;
  }
  view->SwitchSucceeded(MyAccountActionType::Login, wallet);
  // The confirmation follows from a choice, so the view must have the wallet first; a floor other
  // than 2 or 3 stays at the choice.
  if (launch.options.floor == 2) view->KeepLocalClicked();
}

const SceneRegistration scene{"my-account", CreateMyAccountScene};

}  // namespace
}  // namespace Quenfold
