// The templates of the round's start ribbon, results screen and new-game menu, and the title
// ribbon the results screen places.
#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/nodes/game_orlun_node.h"
#include "navigation/screens/ribbon_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/screens/game_results_modal.h"
#include "round/screens/game_results_view_model.h"
#include "round/screens/game_results_view_model_board_v2.h"
#include "round/screens/game_start_modal.h"
#include "round/screens/new_game_menu_modal.h"
#include "round/screens/round_screen_templates.h"
#include "services/localization/localized_string.h"
#include "services/sound/game_start_counter_sound_triggers.h"
#include "ui/widgets/animation_helper.h"
#include "ui/widgets/shape_sprites.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::Color;
using platform::SceneObject;
using platform::TweenAnimation;
namespace Art = ScreenArt;

// Register files all four templates under this one skin name.
constexpr const char* kSkin = "default";
constexpr Color kNight = Color::FromBytes(16, 34, 52);
// The outcome's colours: a deep background, and a bright ribbon and separator over it.
constexpr Color kWinGreen = Color::FromBytes(40, 150, 86);
constexpr Color kLoseRed = Color::FromBytes(192, 62, 54);
constexpr Color kDrawBlue = Color::FromBytes(64, 112, 196);
constexpr Color kWinBackground = Color::FromBytes(14, 62, 42);
constexpr Color kLoseBackground = Color::FromBytes(70, 24, 28);
constexpr Color kDrawBackground = Color::FromBytes(22, 38, 72);
// Shared by BuildRibbon and by the title laid over the ribbon, so the two change together: 1000
// wide leaves 1000 - 120 = 880 for the text.
constexpr float kRibbonWidth = 1000.0f;

// Starts the content's animations of one id once the modal's own in-animation ended: the cue the
// results screen's breakdown waits for.
class PlayAfterModalIn : public platform::Component, public Modals::IModalEventListener {
 public:
  explicit PlayAfterModalIn(std::string id) : id_(std::move(id)) {}
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) override {
    // The search covers the object this component sits on and everything below it, and picks
    // tweens by id alone. The tweens made by Tween do not play by themselves, so without this call
    // the matching ones would stay idle.
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), id_);
  }

 private:
  std::string id_;
};

// Makes the content insertable under a single slot label, over a full-screen shade. With fade off
// the animation types keep their defaults, and the caller can still set its own through the
// returned component, as the start ribbon does for its exit.
Modals::ModalInsertable* AddModalInsertable(SceneObject* content, const std::string& slot, bool fade) {
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{slot};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = Art::kShade;
  if (fade) {
    options.inAnimation.type = Modals::AnimationType::FadeIn;
    options.inAnimation.duration = 0.25f;
    options.outAnimation.type = Modals::AnimationType::FadeOut;
    options.outAnimation.duration = 0.25f;
  }
  return insertable;
}

// Two levels: an area that carries size and offset, and a text inside it that is returned. Move or
// resize the area, reached through the text's parent, when the layout has to change.
platform::Text* Label(const std::string& name, SceneObject* parent, const std::string& text, int size, Color color,
                      platform::Vector2 areaSize, platform::Vector2 offset, bool bold = true) {
  SceneObject* area = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(area);
  rect->SetSizeDelta(areaSize);
  rect->SetAnchoredPosition(offset);
  platform::Text* label = Art::Label("Text", area, text, size, color, bold);
  return label;
}

void Localize(platform::Text* label, const LocalizedString& text) { UITextExtension::SetLocalizedText(label, text); }

// A 220 by 220 spot with no image of its own; the view model receives it and the avatar or ribbon
// is put there later.
SceneObject* Placeholder(const char* name, SceneObject* parent, platform::Vector2 offset) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta({220.0f, 220.0f});
  rect->SetAnchoredPosition(offset);
  return object;
}

// Prepares a tween that waits to be started by its id, since autoGenerate and autoPlay are both
// off. The end value, the easing and the callbacks are left to the caller, who must set the end
// field that fits the kind: endFloat for Float and Scale, endValue for LocalMove.
TweenAnimation* Tween(SceneObject* object, const char* id, TweenAnimation::Kind kind, float duration) {
  auto* tween = object->AddComponent<TweenAnimation>();
  tween->id = id;
  tween->kind = kind;
  tween->duration = duration;
  tween->autoGenerate = false;
  tween->autoPlay = false;
  return tween;
}

// --- The round start ribbon ---

// "3", "2", "1" while the value runs down from 3 to 0, and "GO!" at 0.
void AddCountdown(SceneObject* countdown, const char* id, float seconds, GameStartModal* modal,
                  GameStartCounterSoundTriggers* sounds) {
  // The digit's text has to exist under the countdown object before this runs. If it does not, the
  // handle stays empty and the count goes on with its sounds but shows nothing.
  platform::Handle<platform::Text> label(countdown->GetComponentInChildren<platform::Text>(true));
  platform::Handle<GameStartCounterSoundTriggers> sound(sounds);
  // The last digit shown, shared with the setter so that it survives between frames. It makes text
  // and sound change once per digit instead of once per frame. A full run leaves it at 0, so the
  // next run sees 3 as a change again.
  auto shown = std::make_shared<int>(0);
  auto* tween = Tween(countdown, id, TweenAnimation::Kind::Float, seconds);
  tween->endFloat = 0.0f;
  // The start value is a constant, not the number last displayed, so the count is always offered 3
  // as its beginning.
  tween->SetFloatAccessor([] { return 3.0f; },
                          [label, sound, shown](float value) {
                            // Rounding up keeps a digit on screen until its whole unit has passed:
                            // 2.4 gives 3, 2.0 gives 2, 0.1 still gives 1. Only when the value
                            // gets to 0 does the digit become 0, which selects the "GO!" text and
                            // the finish sound.
                            const int digit = static_cast<int>(std::ceil(value));
                            if (digit == *shown) return;
                            *shown = digit;
                            if (platform::Text* text = label.Get()) text->SetText(digit > 0 ? std::to_string(digit) : "GO!");
                            if (GameStartCounterSoundTriggers* s = sound.Get()) {
                              digit > 0 ? s->TriggerCountdowTickSound() : s->TriggerCountdownFinishSound();
                            }
                          });
  // The tween's callback keeps a handle, not the raw pointer, and checks it on completion, so a
  // count that ends after the modal is gone does nothing.
  platform::Handle<GameStartModal> live(modal);
  tween->onComplete.push_back([live] {
    if (GameStartModal* m = live.Get()) m->Finished321();
  });
}

// The content carries the modal and the sounds, the band carries the slides, and the ribbon inside
// it carries the view model. Each tween reports its end to the modal (InAnimationsFinished,
// Finished321, OutAnimationsFinished), which is how the modal learns that a stage is over.
SceneObject* BuildStartRibbon(SceneObject* parent) {
  SceneObject* content = platform::Stretched(Navigation::GameStartNode::kModalResource, parent);
  // The ribbon slides in by itself; closed without a transition to the round, it fades out.
  Modals::Options& options = AddModalInsertable(content, Navigation::GameStartNode::kModalResource, false)->modalOptions;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.3f;
  auto* modal = content->AddComponent<GameStartModal>();
  auto* sounds = content->AddComponent<GameStartCounterSoundTriggers>();

  // The band is 20 units taller than the ribbon centred on it, which leaves a 10-unit gold edge
  // above and below.
  SceneObject* band = Art::Box("RibbonBand", content, {1080.0f, 560.0f}, Art::kGold);
  SceneObject* ribbon = Art::Box("Ribbon", band, {1080.0f, 540.0f}, kNight);
  auto* view = ribbon->AddComponent<GameStartViewModel>();
  view->ribbonTitle = Label("Title", ribbon, "", 72, Art::kGold, {1000.0f, 110.0f}, {0.0f, 195.0f});
  view->userAvatarPlaceholder = Placeholder("UserAvatar", ribbon, {-330.0f, -15.0f});
  view->opponentAvatarPlaceholder = Placeholder("OpponentAvatar", ribbon, {330.0f, -15.0f});
  Label("Versus", ribbon, "VS", 96, Art::kCream, {240.0f, 140.0f}, {0.0f, 40.0f});
  SceneObject* countdown = platform::CreateUiObject("Countdown", ribbon);
  platform::RectTransform::Of(countdown)->SetSizeDelta({300.0f, 160.0f});
  platform::RectTransform::Of(countdown)->SetAnchoredPosition({0.0f, -120.0f});
  Art::Label("Digit", countdown, "", 120, Art::kGold, true);

  SceneObject* elements = platform::CreateUiObject("StartRibbonElements", ribbon);
  platform::RectTransform::Of(elements)->Stretch();
  SceneObject* online = Art::Box("OnlineUsers", elements, {520.0f, 64.0f}, Art::kFeltDark, {0.0f, -232.0f});
  SceneObject* count = platform::CreateUiObject(GameStartViewModel::kOnlineUsersCountName, online);
  platform::RectTransform::Of(count)->SetSizeDelta({160.0f, 64.0f});
  platform::RectTransform::Of(count)->SetAnchoredPosition({-150.0f, 0.0f});
  // The text sits directly on the named object, unlike those made by Label, which lie one level
  // deeper. A lookup by kOnlineUsersCountName therefore lands on the object that holds the number.
  auto* digits = count->AddComponent<platform::Text>();
  digits->SetFontSize(40);
  digits->SetFontStyle(platform::FontStyle::Bold);
  digits->SetColor(Art::kGold);
  digits->SetAlignment(platform::TextAnchor::MiddleCenter);
  Localize(Label("Label", online, "players online", 36, Art::kCream, {340.0f, 64.0f}, {80.0f, 0.0f}, false),
           LocalizedString::Get("START_RIBBON_PLAYERS_ONLINE"));

  // Two counts on one object, told apart by id; the short one runs in half the time, 1.6 seconds
  // for 3.2. They write to the same label but each remembers its own last digit, so starting both
  // at once would make them overwrite each other and call Finished321 twice.
  AddCountdown(countdown, GameStartModal::kCountdownAnimation, 3.2f, modal, sounds);
  AddCountdown(countdown, GameStartModal::kShortCountdownAnimation, 1.6f, modal, sounds);

  platform::Handle<GameStartModal> live(modal);
  auto* in = Tween(band, GameStartModal::kInAnimation, TweenAnimation::Kind::LocalMove, 0.45f);
  // With isFrom set, endValue is where the band starts, and its built position is where it comes
  // to rest. At 1500 off centre the nearer edge of the 1080-wide band is 1500 - 540 = 960 from the
  // middle, so it is out of view on a canvas up to 1920 wide.
  in->isFrom = true;
  in->endValue = {-1500.0f, 0.0f, 0.0f};
  in->ease = platform::Ease::OutBack;
  in->onComplete.push_back([live] {
    if (GameStartModal* m = live.Get()) m->InAnimationsFinished();
  });
  auto* out = Tween(band, GameStartModal::kOutAnimation, TweenAnimation::Kind::LocalMove, 0.35f);
  // No isFrom here, so this is the destination: the band enters from the left and leaves to the
  // right.
  out->endValue = {1500.0f, 0.0f, 0.0f};
  out->ease = platform::Ease::InBack;
  out->onComplete.push_back([live] {
    if (GameStartModal* m = live.Get()) m->OutAnimationsFinished();
  });
  return content;
}

// --- The results screen ---

platform::SpriteRef Plain(const std::string& name, Color color) {
  // The three backgrounds and three separators are made with this and differ only in name and
  // colour, so each needs its own name.
  return ShapeSprites::RoundedBox("results_" + name, 32, 32, 0.0f, color);
}

platform::Text* ScoreCell(const char* name, SceneObject* row, float x) {
  return Label(name, row, "0", 56, Art::kInk, {200.0f, 90.0f}, {x, 0.0f});
}

// Builds the same tree for either view model. View must derive from GameResultsViewModel, because
// all fields are filled through that base pointer; a variant can change how the figures are worked
// out without touching the layout.
template <class View>
SceneObject* BuildResults(SceneObject* parent) {
  SceneObject* content = platform::Stretched(Navigation::GameResultsNode::kFeatureSlug, parent);
  AddModalInsertable(content, Navigation::GameResultsNode::kFeatureSlug, true);
  content->AddComponent<GameResultsModal>();
  GameResultsViewModel* view = content->AddComponent<View>();
  // This id must equal the one on the frame's scale tween further down. If they differ, nothing
  // here starts that tween, and DoScoreBreakdownAnimation, called when it completes, is not
  // reached.
  content->AddComponent<PlayAfterModalIn>("ScoresIn");

  SceneObject* background = platform::Stretched("Background", content);
  // A white tint leaves the colour of the win, lose or draw sprite unchanged.
  background->AddComponent<platform::Image>()->SetColor(Color::White());
  view->backgroundPlaceholder = background;
  view->winBackground = Plain("win", kWinBackground);
  view->loseBackground = Plain("lose", kLoseBackground);
  view->drawBackground = Plain("draw", kDrawBackground);

  // A soft glow behind the two players, brighter after a win.
  SceneObject* rays = Art::Box("Rays", content, {10.0f, 10.0f}, Color{1.0f, 0.86f, 0.45f, 0.16f}, {0.0f, 330.0f});
  // Off while no rays sprite is chosen; otherwise the image would show as a small tinted square.
  rays->GetComponent<platform::Image>()->SetEnabled(false);
  view->raysPlaceholder = rays;
  view->winRays = ShapeSprites::Disc("results_rays_win", 860);
  view->normalRays = ShapeSprites::Disc("results_rays", 620);
  SceneObject* mascot = Art::Box("Mascot", content, {10.0f, 10.0f}, Color::White(), {0.0f, 560.0f});
  view->mascotPlaceholder = mascot;

  // Made before the title, so that the title comes later among the content's children and is drawn
  // over the ribbon placed here.
  SceneObject* ribbonArea = Placeholder("RibbonPlaceholder", content, {0.0f, 700.0f});
  view->ribbonPlaceholder = ribbonArea;
  // Inside the ribbon's band (its width less the tails), shrunk to fit a long title.
  platform::Text* title = Label("RibbonText", content, "", 60, Art::kCream, {kRibbonWidth - 120.0f, 100.0f}, {0.0f, 700.0f});
  title->SetBestFit(true);
  // The upper bound equals the label's own size, so a short title stays at 60 and a long one
  // shrinks, but not below 32.
  title->SetBestFitSizes(32, 60);
  view->ribbonText = title;

  view->userAvatarPlaceholder = Placeholder("UserAvatar", content, {-270.0f, 360.0f});
  view->opponentAvatarPlaceholder = Placeholder("OpponentAvatar", content, {270.0f, 360.0f});
  // The placeholder is the text's parent, the 440 by 80 area that holds the offset, not the text
  // object that Label returns.
  view->userNamePlaceholder = Label("UserName", content, "", 52, Art::kCream, {440.0f, 80.0f}, {-270.0f, 200.0f})
                                  ->GetSceneObject()->Parent();
  view->opponentNamePlaceholder =
      Label("OpponentName", content, "", 52, Art::kCream, {440.0f, 80.0f}, {270.0f, 200.0f})->GetSceneObject()->Parent();

  // The frame is 12 units larger than the panel in both directions, which shows as a 6-unit gold
  // border.
  SceneObject* frame = Art::Box("ScoresFrame", content, {932.0f, 682.0f}, Art::kGold, {0.0f, -250.0f});
  SceneObject* panel = Art::Box("Scores", frame, {920.0f, 670.0f}, Art::kCream);
  constexpr LocalizationKey kCardsSent = "RESULTS_CARDS_SENT";
  constexpr LocalizationKey kSentFirst = "RESULTS_SENT_FIRST";
  constexpr LocalizationKey kKingsBonus = "RESULTS_KINGS_BONUS";
  constexpr LocalizationKey kTotal = "RESULTS_TOTAL";
  // One score line: its caption and the addresses of the two view fields that receive its cells.
  // Through these pointers the loop fills the view directly, so a new line needs a new pair of
  // fields and one more entry.
  struct Row {
    const char* name;
    LocalizationKey key;
    const char* text;
    platform::Handle<platform::Text>* user;
    platform::Handle<platform::Text>* opponent;
  };
  const Row rows[] = {
      {"CardsSent", kCardsSent, "Cards sent", &view->userCardsSentPlaceholder, &view->opponentCardsSentPlaceholder},
      {"SentFirst", kSentFirst, "Sent first", &view->userSentFirstPlaceholder, &view->opponentSentFirstPlaceholder},
      {"KingsBonus", kKingsBonus, "Kings bonus", &view->userKingsBonusPlaceholder,
       &view->opponentKingsBonusPlaceholder},
      {"Total", kTotal, "Total", &view->userTotalScorePlaceholder, &view->opponentTotalScorePlaceholder},
  };
  // Height of the next line, measured from the panel's centre. The first three lines land at 240,
  // 90 and -60, which leaves y at -210. The separator goes to -210 + 70 = -140, then y drops by 20
  // and the total lands at -230, still inside the panel's half height of 335.
  float y = 240.0f;
  for (const Row& row : rows) {
    // The name, not the position, marks the total line; renaming that entry would lose its
    // separator, extra gap and larger bold caption.
    const bool total = std::string(row.name) == "Total";
    if (total) {
      SceneObject* separator = Art::Box("Separator", panel, {860.0f, 8.0f}, Color::White(), {0.0f, y + 70.0f});
      auto* image = separator->GetComponent<platform::Image>();
      view->scoreBreakdownSeparators.emplace_back(image);
      y -= 20.0f;
    }
    // In the 880-wide line the caption covers 220 either side of the centre, and the 200-wide
    // cells at 330 cover 230 to 430, so they neither touch the caption nor pass the line's edge at
    // 440.
    SceneObject* line = Art::Box(row.name, panel, {880.0f, 110.0f}, Color::Clear(), {0.0f, y});
    *row.user = ScoreCell("User", line, -330.0f);
    Localize(Label("Caption", line, row.text, total ? 48 : 40, Art::kInk, {440.0f, 90.0f}, {0.0f, 0.0f}, total), LocalizedString::Get(row.key));
    *row.opponent = ScoreCell("Opponent", line, 330.0f);
    y -= 150.0f;
  }
  view->winSeparator = Plain("separator_win", kWinGreen);
  view->loseSeparator = Plain("separator_lose", kLoseRed);
  view->drawSeparator = Plain("separator_draw", kDrawBlue);

  platform::Handle<GameResultsViewModel> live(view);
  // Pops the scores from 0.6 to full size. The chain is the modal's 0.25-second fade, then this
  // 0.35-second tween, then the breakdown, which thus begins about 0.6 seconds after the fade
  // starts.
  auto* in = Tween(frame, "ScoresIn", TweenAnimation::Kind::Scale, 0.35f);
  in->isFrom = true;
  in->endFloat = 0.6f;
  in->ease = platform::Ease::OutBack;
  in->onComplete.push_back([live] {
    if (GameResultsViewModel* m = live.Get()) m->DoScoreBreakdownAnimation();
  });

  platform::Handle<platform::CanvasGroup> group(content->AddComponent<platform::CanvasGroup>());
  auto* out = Tween(content, GameResultsViewModel::kOutAnimation, TweenAnimation::Kind::Float, 0.35f);
  out->endFloat = 0.0f;
  // Reads the group's current alpha, so the fade can begin from whatever is on screen, and answers
  // 1 if the group is gone.
  out->SetFloatAccessor([group] { return group ? group->Alpha() : 1.0f; },
                        [group](float alpha) {
                          if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
                        });
  out->onComplete.push_back([live] {
    if (GameResultsViewModel* m = live.Get()) m->OnAllAnimationsCompleted();
  });
  return content;
}

// The title ribbon: the game's ribbon, one band for each background.
SceneObject* BuildRibbon(SceneObject* parent) {
  SceneObject* ribbon = RibbonViewModel::Build(parent, kRibbonWidth)->GetSceneObject();
  // Gives the object the name it is registered under, as the other builders do by passing their
  // resource name to Stretched.
  ribbon->SetName(GameResultsViewModel::kRibbonResource);
  return ribbon;
}

// --- The new-game menu ---

SceneObject* BuildNewGameMenu(SceneObject* parent) {
  // Lays out the menu and hands the view its two buttons. What a press does is not wired here, nor
  // are the links between the modal and its view model.
  SceneObject* content = platform::Stretched(NewGameMenuModal::kResourceSlug, parent);
  AddModalInsertable(content, NewGameMenuModal::kResourceSlug, true);
  content->AddComponent<NewGameMenuModal>();
  auto* view = content->AddComponent<NewGameMenuViewModel>();
  SceneObject* frame = Art::Box("Frame", content, {772.0f, 512.0f}, Art::kGold, {0.0f, -300.0f});
  SceneObject* panel = Art::Box("Panel", frame, {760.0f, 500.0f}, Art::kCream);
  // Flush with the panel's top: 185 plus half of 130 is 250, half the panel's height. The buttons
  // below span 80 to -40 and -90 to -210, so they do not overlap.
  SceneObject* ribbon = Art::Box("Ribbon", panel, {760.0f, 130.0f}, Art::kFelt, {0.0f, 185.0f});
  Localize(Art::Label("Title", ribbon, "New game?", 56, Art::kCream, true), LocalizedString::Get("NEW_GAME_MENU_TITLE"));
  platform::Button* keep = Art::MakeButton("ContinueButton", panel, {620.0f, 120.0f}, Art::kGo, "Keep playing", {0.0f, 20.0f});
  platform::Button* leave = Art::MakeButton("QuitButton", panel, {620.0f, 120.0f}, Art::kStop, "New deal", {0.0f, -150.0f});
  // MakeButton returns the button, so its caption is looked up beneath it before it can be
  // localized.
  Localize(keep->GetSceneObject()->GetComponentInChildren<platform::Text>(), LocalizedString::Get("NEW_GAME_MENU_CONTINUE"));
  Localize(leave->GetSceneObject()->GetComponentInChildren<platform::Text>(), LocalizedString::Get("NEW_GAME_MENU_QUIT"));
  view->continueButton = keep;
  view->quitButton = leave;
  return content;
}

// Registers the templates as a side effect of initializing this constant, during static
// initialization. InBuild must therefore work that early, and Register should not lean on statics
// of other source files, whose order is not fixed.
[[maybe_unused]] const bool roundScreenTemplatesRegistered = [] {
  RoundScreenTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Passes the builders as functions, not finished objects. The bundle is a parameter, so the same
// templates can also go into one other than the built-in bundle.
void RoundScreenTemplates::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(Navigation::GameStartNode::kFeatureSlug, kSkin, Navigation::GameStartNode::kModalResource,
                     BuildStartRibbon);
  bundle.AddTemplate(Navigation::GameResultsNode::kFeatureSlug, kSkin, Navigation::GameResultsNode::kFeatureSlug,
                     BuildResults<GameResultsViewModel>);
  bundle.AddTemplate(GameResultsViewModel::kRibbonFeature, kSkin, GameResultsViewModel::kRibbonResource, BuildRibbon);
  bundle.AddTemplate(NewGameMenuModal::kFeatureSlug, kSkin, NewGameMenuModal::kResourceSlug, BuildNewGameMenu);
}

// Not among the templates Register adds, so a caller builds it directly. BuildResults is local to
// this source file, and this wrapper makes the board variant reachable from outside.
SceneObject* RoundScreenTemplates::BuildHeadToHeadResults(SceneObject* parent) {
  return BuildResults<GameResultsViewModelBoardV2>(parent);
}

}  // namespace Quenfold
