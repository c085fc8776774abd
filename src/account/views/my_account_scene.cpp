// A development scene: the account modal filled with two sample saved games, at the step that
// `--floor` names (1 the choice, 2 the confirmation, 3 the retry), to look at its layout
// (`--scene my-account`).
#include <memory>

#include "account/views/my_account_modal.h"
#include "core/app/launch.h"
#include "core/config/game_utils.h"
#include "core/modules/qf_module.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/localization/language_selector_qf_module.h"

namespace Quenfold {
namespace {

using platform::SceneObject;

// Builds a saved game in the layout that DXLDocument is given below: data shared by all games
// under "globals", then one entry in "games". With social set, "globals" also holds a "btoken", so
// one sample has a social login and the other has none.
Json SampleDocument(const char* dxlId, bool social, int floor, int score, int magic) {
  Json globals = {{"device_id", Json::array({"sample-device"})}};
  if (social) globals["btoken"] = "sample-token";
  // Carries the same id that FillMyAccountScene passes to the DXLDocument constructor; keep the
  // two equal.
  Json game = {{"game_id", GameUtils::GetGameIDDXL()},
               {"custom_data", {{"round", floor}, {"score_sum", score}}},
               {"currency", Json::array({{{"n", "magic"}, {"q", magic}}})}};
  return {{"data", {{"dxlId", dxlId}, {"globals", globals}, {"games", Json::array({game})}, {"now", 1}, {"new_user", false}}}};
}

// Declared early because the opener's Update calls it before its definition.
void FillMyAccountScene(platform::SceneObject* canvas, int floor);

// Builds the modal on the first frame, once the language has loaded.
class MyAccountSceneOpener : public platform::Component {
 public:
  MyAccountSceneOpener(platform::SceneObject* canvas, int floor) : canvas_(canvas), floor_(floor) {}

 protected:
  void Update() override {
    // Update comes again on later frames, so the flag is set before building and the modal is
    // built a single time.
    if (opened_) return;
    opened_ = true;
    FillMyAccountScene(canvas_, floor_);
  }

 private:
  platform::SceneObject* canvas_;
  int floor_;
  bool opened_ = false;
};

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
  canvas->AddComponent<MyAccountSceneOpener>(canvas, launch.options.floor);
}

// Floor 3 returns before any choice is shown. Floor 2 must pass through the choice first, since
// the confirmation is reached by the click on it. Any other number, 0 or 7 for instance, stays on
// the choice.
void FillMyAccountScene(SceneObject* canvas, int floor) {
  SceneObject* content = BuildMyAccountModal(canvas);
  auto* view = content->GetComponent<MyAccountViewModel>();
  auto wallet = std::make_shared<DXLDocumentWallet>();
  // The two games differ in every shown value, so a swapped column is easy to spot: round 12,
  // score 48,250 and 35 magic locally against round 31, score 152,900 and 120 magic. The wallet
  // owns both documents.
  wallet->oldDocument = std::make_unique<DXLDocument>(SampleDocument("local", false, 12, 48'250, 35), GameUtils::GetGameIDDXL());
  wallet->newDocument = std::make_unique<DXLDocument>(SampleDocument("other", true, 31, 152'900, 120), GameUtils::GetGameIDDXL());
  wallet->isLoginTriggered = true;
  wallet->showDocumentSelectionModal = true;
  if (floor == 3) {
    view->ShowRetry([] {});  // a failed fetch comes before any choice
    return;
  }
  view->SwitchSucceeded(MyAccountActionType::Login, wallet);
  if (floor == 2) view->KeepLocalClicked();
}

// Constructing this static object registers the scene under its name, along with the module that
// it lists.
const SceneRegistration scene{"my-account", CreateMyAccountScene, {ModuleClassOf<LanguageSelectorQFModule>()}};

}  // namespace
}  // namespace Quenfold
