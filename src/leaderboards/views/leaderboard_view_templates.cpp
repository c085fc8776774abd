/*
 * Builds the leaderboard screens in code and registers each piece as a template of a feature
 * bundle. A list holds labelled slots, and the areas, holders, panels and rows carry the labels of
 * the slots they fit, so a list is put together from separately registered parts. Small helpers
 * make boxes, texts and rounded images; templated builders on top of them serve both the Orlun and
 * the tournament look, which differ in row height, spacing and component types. Registration runs
 * during static initialization, while the objects are built when a template is called.
 */
#include "leaderboards/views/leaderboard_view_templates.h"

#include <string>
#include <type_traits>
#include <vector>

#include "leaderboards/info/orlun_leaderboard_info.h"
#include "leaderboards/nodes/leaderboard_animations_callbacks.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "leaderboards/views/leaderboard_timer_view.h"
#include "leaderboards/views/leaderboard_tournament_views.h"
#include "leaderboards/views/orlun_leaderboard_landmarks_ranks_view_model.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/animation/particle_system.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::SceneObject;
using platform::Vector2;

// Shared by rows, row slots and landmark lists, so a row fills its slot from side to side.
constexpr float kRowWidth = 780.0f;
// Used for the resting highlight and by its tween, which changes the alpha alone.
constexpr platform::Color kGlow = platform::Color::FromBytes(255, 214, 90);
// How far a row grown by the climb reaches past each side of the list.
constexpr float kGrownOverhang = 90.0f;
// With Orlun rows 243 apart, a height of 220 leaves a gap of 23.
constexpr float kRowHeight = 220.0f;
// With tournament rows 150 apart, a height of 140 leaves a gap of 10.
constexpr float kTournamentRowHeight = 140.0f;
constexpr platform::Color kRowOpponent = platform::Color::FromBytes(250, 244, 228);
constexpr platform::Color kRowUser = platform::Color::FromBytes(255, 214, 120);
constexpr platform::Color kRowLandmark = platform::Color::FromBytes(196, 224, 255);
constexpr platform::Color kMagic = platform::Color::FromBytes(120, 86, 210);
constexpr platform::Color kPiggy = platform::Color::FromBytes(236, 120, 160);

SceneObject* Ui(const std::string& name, SceneObject* parent, Vector2 size, Vector2 at = {}) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  auto* rect = platform::RectTransform::Of(object);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return object;
}

// The object's name and its labels are separate: one slot can carry several labels and so take
// templates for different moments, as the landmark holders do.
SceneObject* SlotObject(const std::string& name, SceneObject* parent, Vector2 size, Vector2 at,
                        std::vector<std::string> labels) {
  SceneObject* slot = Ui(name, parent, size, at);
  slot->AddComponent<Slot>(std::move(labels));
  return slot;
}

// Makes two objects: a box with the given name, size and place, and inside it the label that
// carries the Text. Looking up the name finds the box; the returned pointer belongs to the child.
platform::Text* TextAt(const std::string& name, SceneObject* parent, Vector2 size, Vector2 at, int fontSize,
                       platform::Color color, bool bold = false) {
  SceneObject* box = Ui(name, parent, size, at);
  return ScreenArt::Label(name + "Label", box, "", fontSize, color, bold);
}

// Takes the image the object already has, as boxes from ScreenArt do, and adds one only if there
// is none. The sprite's name holds its size, so 780 by 220 and 780 by 140 get different names,
// while the colour is set on the image and not in the sprite.
platform::Image* Rounded(SceneObject* object, int width, int height, platform::Color color) {
  auto* image = object->GetComponent<platform::Image>();
  if (image == nullptr) image = object->AddComponent<platform::Image>();
  image->SetSprite(ShapeSprites::RoundedBox("ldb_row_" + std::to_string(width) + "_" + std::to_string(height), width,
                                            height, 26.0f));
  image->SetColor(color);
  return image;
}

// The labels a row template fits: the row slots of every area and panel.
std::vector<std::string> RowLabels() {
  // Gives 13 labels: the row slot of the no-wins panel and, for each of the four places, the
  // plain, "_after" and "_before" form, such as rank_row_2, rank_row_2_after and
  // rank_row_2_before. One row template thereby fits every area.
  std::vector<std::string> labels{OrlunLeaderboardNoWins::kRowSlot};
  for (int i = 1; i <= 4; ++i) {
    labels.push_back("rank_row_" + std::to_string(i));
    labels.push_back("rank_row_" + std::to_string(i) + "_after");
    labels.push_back("rank_row_" + std::to_string(i) + "_before");
  }
  return labels;
}

// The common base of the templates: an object stretched over its parent, with the labels of the
// slots it may go into. Templates of a fixed size, such as the timer, must set their anchors again
// afterwards.
SceneObject* Root(const std::string& name, SceneObject* parent, std::vector<std::string> labels) {
  SceneObject* root = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(root)->Stretch();
  root->AddComponent<Insertable>(std::move(labels));
  return root;
}

// An avatar place with the slot the pooled avatar goes into.
SceneObject* AvatarPlace(SceneObject* row, const std::string& name, Vector2 at, float size) {
  SceneObject* place = Ui(name, row, {size, size}, at);
  Ui(OrlunLeaderboardRankRowViewModel::kAvatarSlot, place, {size, size});
  return place;
}

// A gold crown over the first rank: a band with three points, a pearl on each.
SceneObject* Crown(SceneObject* row, Vector2 at, float scale) {
  SceneObject* crown = Ui("Crown", row, {70.0f * scale, 46.0f * scale}, at);
  // Scales both the size and the place, so the crown keeps its shape. At 0.8 the band of 66 by 16
  // at -15 becomes 52.8 by 12.8 at -12. The pieces take no raycasts and so do not block what lies
  // under them.
  auto part = [crown, scale](const std::string& name, Vector2 size, Vector2 place, platform::SpriteRef sprite) {
    SceneObject* piece = ScreenArt::Box(name, crown, {size.x * scale, size.y * scale}, ScreenArt::kGold, {place.x * scale, place.y * scale});
    auto* image = piece->GetComponent<platform::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return piece;
  };
  // The points stand at -22, 0 and 22. A point reaches up to 2 + 15 = 17 and its pearl, centred at
  // 19, covers 13.5 to 24.5, so the pearl sits over the tip.
  for (int i = -1; i <= 1; ++i) {
    const float x = 22.0f * static_cast<float>(i);
    // The arrow points down; turned over it is a point of the crown.
    part("Point", {24.0f, 30.0f}, {x, 2.0f}, ShapeSprites::DownArrow("ldb_crown_point", 24, 30))
        ->GetTransform().SetLocalRotationZ(180.0f);
    part("Pearl", {11.0f, 11.0f}, {x, 19.0f}, ShapeSprites::Disc("ldb_crown_pearl", 11));
  }
  part("Band", {66.0f, 16.0f}, {0.0f, -15.0f}, ShapeSprites::RoundedBox("ldb_crown_band", 66, 16, 5.0f));
  return crown;
}

// Builds what both kinds of row share and fills the matching fields of the row component, so Row
// must offer those fields. The caller adds the rewards and whatever marks the user. The
// backgrounds are created first, which makes them the first children; TournamentRow relies on that
// order.
template <class Row>
Row* RowBody(SceneObject* root, float height, bool tournament) {
  auto* row = root->AddComponent<Row>();
  const int h = static_cast<int>(height);
  row->backgroundImage = Rounded(Ui("Background", root, {kRowWidth, height}), static_cast<int>(kRowWidth), h, kRowOpponent);
  row->backgroundImageFirstPlace =
      Rounded(Ui("BackgroundFirstPlace", root, {kRowWidth, height}), static_cast<int>(kRowWidth), h, kRowLandmark);
  // Only the image component is switched off; its object stays active, so showing the landmark
  // colour means enabling the image again.
  row->backgroundImageFirstPlace->SetEnabled(false);
  // Font sizes are cut to whole numbers after scaling: the rank's 56 becomes 44 in a tournament
  // row and the name's 40 becomes 32.
  const float fontScale = tournament ? 0.8f : 1.0f;
  row->rankText = TextAt("RankNumber", root, {140.0f, height}, {-315.0f, 0.0f}, static_cast<int>(56 * fontScale), ScreenArt::kInk, true);
  row->crownHolder = Crown(root, {-315.0f, 64.0f * fontScale}, fontScale);
  // The crown is hidden until the row turns out to need it.
  row->crownHolder->SetActive(false);
  // The avatar leaves 20 free above and below: 180 in an Orlun row, 100 in a tournament row. The
  // tournament name is the one GetUserAvatarGO searches for.
  AvatarPlace(root, tournament ? LeaderboardTournamentLandmarksRanksViewModel::kAvatarSlot : "AvatarHolder",
              {-190.0f, 0.0f}, height - 40.0f);
  // The name stands a fifth of the height above the middle and the Orlun score the same distance
  // below it: 44 and -44 for a row of 220.
  row->playerNameText = TextAt("UserName", root, {320.0f, 70.0f}, {50.0f, height / 5.0f}, static_cast<int>(40 * fontScale), ScreenArt::kInk);
  // Tournament rows show no name: their score takes the middle of the row.
  row->scoreText = TextAt(tournament ? LeaderboardTournamentLandmarksRanksViewModel::kScoreRight : "Score", root,
                          {320.0f, 60.0f}, {50.0f, tournament ? 0.0f : -height / 5.0f}, tournament ? 46 : 38,
                          ScreenArt::kFeltDark, true);
  auto* particles = Ui("Particles", root, {kRowWidth, height})->AddComponent<platform::ParticleSystem>();
  row->particleAnimation = particles;
  return row;
}

// A reward's coin: a disc of the currency's colour with its mark, at the sprite's own size, so
// the row's icon keeps its size when it takes the sprite again.
platform::Image* RewardCoin(const std::string& name, SceneObject* parent, Vector2 at, int diameter, platform::Color color,
                            const char* mark, platform::SpriteRef* spriteOut = nullptr,
                            platform::Color markColor = ScreenArt::kCream) {
  // The mark takes 0.55 of the diameter, cut to a whole number: 30 on a coin of 56, 27 on one of
  // 50.
  const float size = static_cast<float>(diameter);
  SceneObject* coin = ScreenArt::Box(name, parent, {size, size}, color, at);
  auto* image = coin->GetComponent<platform::Image>();
  // The sprite's name holds only the diameter, as the disc itself has no currency colour; the
  // colour belongs to the image. Coins of one size can therefore share it.
  platform::SpriteRef sprite = ShapeSprites::Disc("ldb_reward_coin_" + std::to_string(diameter), diameter, 2.0f);
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  ScreenArt::Label("Mark", coin, mark, static_cast<int>(size * 0.55f), markColor, true);
  // The caller gets the very sprite the icon shows, for a row that sets its icon again later.
  if (spriteOut != nullptr) *spriteOut = sprite;
  return image;
}

constexpr const char* kMagicMark = "\u2605";

// The Orlun row has two reward layouts at the same place: one coin with an amount, or two lines of
// them at 40 above and below the middle. Only the single one starts visible, so whoever shows one
// has to hide the other.
SceneObject* OrlunRow(SceneObject* parent) {
  SceneObject* root = Root(OrlunLeaderboardRanksViewModel::kRankRow, parent, RowLabels());
  auto* row = RowBody<OrlunLeaderboardRankRowViewModel>(root, kRowHeight, false);
  row->singleRewardContainer = Ui("SingleReward", root, {200.0f, 90.0f}, {285.0f, 0.0f});
  // The same call stores the coin's sprite in the row's magicSprite.
  row->singleRewardIcon = RewardCoin("Icon", row->singleRewardContainer, {-60.0f, 0.0f}, 56, kMagic, kMagicMark, &row->magicSprite);
  row->singleRewardText = TextAt("Amount", row->singleRewardContainer, {120.0f, 80.0f}, {40.0f, 0.0f}, 44, ScreenArt::kInk, true);
  row->multipleRewardsContainer = Ui("MultipleRewards", root, {200.0f, 160.0f}, {285.0f, 0.0f});
  row->firstRewardIcon = RewardCoin("FirstIcon", row->multipleRewardsContainer, {-60.0f, 40.0f}, 56, kMagic, kMagicMark);
  row->firstRewardText = TextAt("FirstAmount", row->multipleRewardsContainer, {120.0f, 60.0f}, {40.0f, 40.0f}, 38, ScreenArt::kInk, true);
  // The live event's multiplier.
  row->secondRewardIcon = RewardCoin("SecondIcon", row->multipleRewardsContainer, {-60.0f, -40.0f}, 56, ScreenArt::kGo,
                                     "\u00d7", &row->multiplierSprite);
  row->secondRewardText = TextAt("SecondAmount", row->multipleRewardsContainer, {120.0f, 60.0f}, {40.0f, -40.0f}, 38, ScreenArt::kInk, true);
  row->multipleRewardsContainer->SetActive(false);
  // The background starts in the opponent's colour, and the row keeps both colours for telling the
  // user's row apart.
  row->backgroundColorForUser = kRowUser;
  row->backgroundColorForOpponent = kRowOpponent;
  return root;
}

// Unlike the Orlun row, which holds colours for its background, this one has separate objects for
// user and opponent that UpdateWithRow switches on and off.
SceneObject* TournamentRow(SceneObject* parent) {
  SceneObject* root = Root(OrlunLeaderboardRanksViewModel::kRankRow, parent, RowLabels());
  auto* row = RowBody<LeaderboardTournamentRankRowViewModel>(root, kTournamentRowHeight, true);
  const int h = static_cast<int>(kTournamentRowHeight);
  // The background built by RowBody serves as the opponent's, so only the user's has to be added.
  row->backgroundOpponentT = row->backgroundImage->GetSceneObject();
  row->backgroundMeT = Ui("BackgroundMe", root, {kRowWidth, kTournamentRowHeight});
  Rounded(row->backgroundMeT, static_cast<int>(kRowWidth), h, kRowUser);
  // A new child goes to the end, where this background would come after the texts and the avatar.
  // Index 1 puts it right behind the first background, ahead of the row's contents.
  row->backgroundMeT->SetSiblingIndex(1);
  // The ribbons are centred at -376 and 376 and are 16 wide, so each ends 6 inside the row's edge
  // of 390. The reward at 250, 200 wide, ends at 350 and stays clear of the right one, which
  // begins at 368.
  row->meRibbonBackT = ScreenArt::Box("MeRibbonBack", root, {16.0f, kTournamentRowHeight - 20.0f}, ScreenArt::kStop, {-kRowWidth / 2.0f + 14.0f, 0.0f});
  row->meRibbonFrontT = ScreenArt::Box("MeRibbonFront", root, {16.0f, kTournamentRowHeight - 20.0f}, ScreenArt::kStop, {kRowWidth / 2.0f - 14.0f, 0.0f});
  // Left of the user's ribbon.
  row->singleRewardMagicGO = Ui("RewardMagic", root, {200.0f, 80.0f}, {250.0f, 0.0f});
  // Magic is gold in the tournament games, as on their balances.
  RewardCoin("Icon", row->singleRewardMagicGO, {-60.0f, 0.0f}, 50, ScreenArt::kGold, kMagicMark, nullptr,
             platform::Color::FromBytes(140, 92, 16));
  row->singleRewardMagicText = TextAt("Amount", row->singleRewardMagicGO, {120.0f, 70.0f}, {40.0f, 0.0f}, 38, ScreenArt::kInk, true);
  // Has the same place as the magic reward, as a rank shows one of the two; SetRewardsForRank
  // chooses. It starts hidden so the two do not overlap before the first update.
  row->singleRewardPiggyBankGO = Ui("RewardPiggyBank", root, {200.0f, 80.0f}, {250.0f, 0.0f});
  RewardCoin("Icon", row->singleRewardPiggyBankGO, {-60.0f, 0.0f}, 50, kPiggy, "P");
  row->singleRewardPiggyBankText = TextAt("Amount", row->singleRewardPiggyBankGO, {120.0f, 70.0f}, {40.0f, 0.0f}, 38, ScreenArt::kInk, true);
  row->singleRewardPiggyBankGO->SetActive(false);
  return root;
}

// The glow on the user's new slot: clear until the rank-up plays it, then it flashes twice.
SceneObject* Highlight(SceneObject* parent, Vector2 size) {
  SceneObject* highlight = ScreenArt::Box(LeaderboardRanksViewModel::kHighlight, parent, size, kGlow.WithAlpha(0.0f));
  auto* image = highlight->GetComponent<platform::Image>();
  image->SetSprite(ShapeSprites::RoundedBox("ldb_highlight_" + std::to_string(static_cast<int>(size.x)) + "_" +
                                                std::to_string(static_cast<int>(size.y)),
                                            static_cast<int>(size.x), static_cast<int>(size.y), 30.0f));
  image->SetRaycastTarget(false);
  auto* flash = highlight->AddComponent<platform::TweenAnimation>();
  // The rank-up finds the animation by this id, so it must stay the constant of the view model.
  flash->id = LeaderboardRanksViewModel::kHighlightAnimation;
  flash->kind = platform::TweenAnimation::Kind::Float;
  flash->endFloat = 0.7f;
  flash->duration = 0.25f;
  // Each loop takes 0.25 seconds and yoyo turns every second one round: up, down, up, down. That
  // makes two flashes in one second, and the even number ends on a clear glow. An odd number would
  // leave it at 0.7.
  flash->loops = 4;
  flash->loopType = platform::LoopType::Yoyo;
  // Nothing is created or played by itself; the glow waits for the rank change.
  flash->autoGenerate = false;
  flash->autoPlay = false;
  // The setter can be called when the image is already gone, so it goes through a handle that then
  // gives null, not through a plain pointer.
  platform::Handle<platform::Image> live = image;
  // The getter reports 0 whatever alpha the image has at that moment.
  flash->SetFloatAccessor([] { return 0.0f; },
                          [live](float alpha) {
                            if (platform::Image* glow = live.Get()) glow->SetColor(kGlow.WithAlpha(alpha));
                          });
  return highlight;
}

// A row area with four row slots, the top row `top` above the centre, one row `step` apart.
template <class Area>
SceneObject* RowArea(const std::string& name, SceneObject* parent, float top, float step, float rowHeight) {
  // The area's name is also its label, so it goes into the list's slot of the same name.
  SceneObject* root = Root(name, parent, {name});
  root->AddComponent<Area>();
  for (int i = 1; i <= 4; ++i) {
    const std::string slot = "rank_row_" + std::to_string(i);
    // Places count from 1, so the first stands at `top`. With 336 and 243 the four are at 336, 93,
    // -150 and -393. Name and label are the same here, without an ending, as such an area has one
    // set of rows.
    SlotObject(slot, root, {kRowWidth, rowHeight}, {0.0f, top - step * (i - 1)}, {slot});
  }
  // The highlight goes onto the user's new slot.
  SceneObject* highlight = Highlight(root, {kRowWidth + 20.0f, rowHeight + 20.0f});
  // It is created after the slots and would otherwise come after them; as first child it lies
  // behind the rows.
  highlight->SetAsFirstSibling();
  return root;
}

// Builds one group of four rows for a landmark area. The group and each of its slots carry the
// "_after" and the "_before" label, so the same template serves as the old group and as the new
// one.
template <class Holder>
SceneObject* LandmarkHolder(const std::string& name, SceneObject* parent, float top, float step, float rowHeight) {
  SceneObject* root = Root(name, parent, {name + "_after", name + "_before"});
  (void)sizeof(Holder);
  // The spacing is counted as in RowArea, so the rows of both kinds of area stand equally far
  // apart.
  for (int i = 1; i <= 4; ++i) {
    const std::string slot = "rank_row_" + std::to_string(i);
    SlotObject(slot, root, {kRowWidth, rowHeight}, {0.0f, top - step * (i - 1)}, {slot + "_after", slot + "_before"});
  }
  return root;
}

// Builds the list for a climb past a landmark, with two groups of rows above each other. The old
// group starts in the centre and the new one waits `afterAt` higher; both hang on one "List"
// object, so moving that object down by `afterAt` brings the new group to the centre.
template <class Area>
SceneObject* LandmarkArea(const std::string& name, SceneObject* parent, float afterAt) {
  SceneObject* root = Root(name, parent, {name});
  root->AddComponent<Area>();
  SceneObject* list = Ui("List", root, {kRowWidth, 1000.0f});
  const std::string holder = OrlunLeaderboardLandmarksElements::kHolder;
  const std::string topFour = OrlunLeaderboardLandmarksElements::kHolderTopFour;
  // Each slot takes the normal holder or the top-four holder, whichever suits the ranks on that
  // side of the change.
  SlotObject("HolderAfter", list, {kRowWidth, 1000.0f}, {0.0f, afterAt}, {holder + "_after", topFour + "_after"});
  SlotObject("HolderBefore", list, {kRowWidth, 1000.0f}, {0.0f, 0.0f}, {holder + "_before", topFour + "_before"});
  return root;
}

// A message box a little below the centre. The message comes in as finished text, so it keeps the
// language it had when the panel was built.
SceneObject* Panel(const std::string& name, SceneObject* parent, const std::string& message) {
  SceneObject* root = Root(name, parent, {name});
  SceneObject* box = ScreenArt::Box("Panel", root, {760.0f, 220.0f}, ScreenArt::kCream, {0.0f, -120.0f});
  ScreenArt::Label("Text", box, message, 40, ScreenArt::kInk)->SetLineSpacing(1.2f);
  return root;
}

// Builds the panel with a slot for a first-place row above the message. The tournament version has
// a second message box in the same place, and AddFirstPlaceRow shows one of the two.
template <class NoWins>
SceneObject* NoWinsPanel(const std::string& feature, SceneObject* parent, float rowHeight) {
  (void)feature;
  SceneObject* root = Root(OrlunLeaderboardRanksViewModel::kNoWins, parent, {OrlunLeaderboardRanksViewModel::kNoWins});
  auto* panel = root->AddComponent<NoWins>();
  // At 300 an Orlun row reaches down to 190, well clear of the message box, whose top edge is at
  // 20.
  SlotObject(OrlunLeaderboardNoWins::kRowSlot, root, {kRowWidth, rowHeight}, {0.0f, 300.0f}, {OrlunLeaderboardNoWins::kRowSlot});
  SceneObject* noWins = ScreenArt::Box("NoWins", root, {760.0f, 200.0f}, ScreenArt::kCream, {0.0f, -80.0f});
  ScreenArt::Label("Text", noWins, LocalizedString::Get("LDB_NO_WINS_ROUND").ToString(), 42, ScreenArt::kInk)->SetLineSpacing(1.2f);
  // The containers are fields of the tournament panel. The constexpr test leaves this branch out
  // for any other panel type, which would not compile if it lacked them.
  if constexpr (std::is_same_v<NoWins, LeaderboardTournamentNoWins>) {
    SceneObject* noData = ScreenArt::Box("NoData", root, {760.0f, 200.0f}, ScreenArt::kCream, {0.0f, -80.0f});
    ScreenArt::Label("Text", noData, LocalizedString::Get("LDB_OFFLINE").ToString(), 42, ScreenArt::kInk)->SetLineSpacing(1.2f);
    // Starts hidden, so the no-wins text stands alone until the manager has answered.
    noData->SetActive(false);
    panel->noWinsContainer = noWins;
    panel->noDataContainer = noData;
  }
  (void)panel;
  return root;
}

// The list that the modals attach: a masked area with the slots of its parts.
template <class View>
SceneObject* ListView(const std::string& name, SceneObject* parent, bool withInfo) {
  // The modals put the list into their slot "leaderboard_ranks_win".
  SceneObject* root = Root(name, parent, {name, "leaderboard_ranks_win"});
  root->AddComponent<View>();
  root->AddComponent<LeaderboardAnimationsCallbacks>();
  // The rows slide within the list; the info line sits under it, outside the mask.
  // The mask reaches past the list's sides, so the user's row, grown on its climb, shows whole.
  SceneObject* mask = platform::CreateUiObject("Mask", root);
  platform::RectTransform::Of(mask)->Stretch();
  // Moves each side of the mask 90 outwards, so it is 180 wider than the list. Height is not
  // changed, so rows sliding out at the top or bottom are still cut off.
  platform::RectTransform::Of(mask)->SetOffsetMin({-kGrownOverhang, 0.0f});
  platform::RectTransform::Of(mask)->SetOffsetMax({kGrownOverhang, 0.0f});
  mask->AddComponent<platform::RectMask2D>();
  // One slot for each part; they lie over each other and stay empty until the view fills the ones
  // it needs.
  for (const char* part : {OrlunLeaderboardRanksViewModel::kElements, OrlunLeaderboardRanksViewModel::kElementsTopFour,
                           OrlunLeaderboardRanksViewModel::kLandmarksElements, OrlunLeaderboardRanksViewModel::kNoWins,
                           OrlunLeaderboardRanksViewModel::kNoData}) {
    auto* rect = SlotObject(part, mask, {800.0f, 1000.0f}, {}, {part})->GetComponent<platform::RectTransform>();
    rect->Stretch();
    // Takes back the widening of the mask: a list of width W has a mask of W + 180 and slots of W
    // again. Both places must use the same overhang, or the rows shift or change their width.
    rect->SetOffsetMin({kGrownOverhang, 0.0f});
    rect->SetOffsetMax({-kGrownOverhang, 0.0f});
  }
  // The tournament list keeps the info slot empty.
  (void)withInfo;
  // Hangs on the root and not on the mask, so it is not clipped. Its top edge is at -570 + 50 =
  // -520.
  SlotObject(OrlunLeaderboardRanksViewModel::kInfo, root, {760.0f, 100.0f}, {0.0f, -570.0f}, {OrlunLeaderboardRanksViewModel::kInfo});
  return root;
}

// The plain three-row list of the weekly result modals, with its rows as children.
SceneObject* PlainList(SceneObject* parent) {
  // The two labels let one template serve the modal for a win and the one for a loss.
  SceneObject* root = Root("LeaderboardSlotsAndTimer", parent, {"leaderboard_ranks_win", "leaderboard_ranks_lose"});
  auto* view = root->AddComponent<LeaderboardRanksViewModel>();
  (void)view;
  root->AddComponent<LeaderboardAnimationsCallbacks>();
  SceneObject* elements = Ui(LeaderboardRanksViewModel::kElements, root, {800.0f, 820.0f});
  // Created before the rows, so it comes ahead of them among the children. It is 20 larger than a
  // row both ways and shows 10 of glow on every side.
  Highlight(elements, {800.0f, 240.0f});
  Ui(LeaderboardRanksViewModel::kWin, elements, {800.0f, 40.0f}, {0.0f, -400.0f})->SetActive(false);
  // Three rows 273 apart and 220 high, with gaps of 53; order 0 is the top one.
  const float ys[] = {273.0f, 0.0f, -273.0f};
  for (int order = 0; order < 3; ++order) {
    SceneObject* rowObject = Ui("Row" + std::to_string(order), elements, {kRowWidth, kRowHeight}, {0.0f, ys[order]});
    Rounded(rowObject, static_cast<int>(kRowWidth), static_cast<int>(kRowHeight), kRowOpponent);
    auto* row = rowObject->AddComponent<LeaderboardRankRowViewModel>();
    // Tells the row which slot it ends in, with 0 at the top. The list keeps its slots by this
    // order, so the numbers must be distinct and match the heights above.
    row->orderInModalAfterAnim = order;
    row->backgroundForUser = platform::Sprite::Solid("ldb_plain_user", {4.0f, 4.0f}, kRowUser);
    // TextAt gives the name to the box, but the Text sits on the label inside it. The label is
    // renamed so that the object called RankNumber is the one that has the component; name and
    // points are done the same way.
    TextAt("RankBox", rowObject, {140.0f, kRowHeight}, {-315.0f, 0.0f}, 56, ScreenArt::kInk, true)
        ->GetSceneObject()->SetName(LeaderboardRankRowViewModel::kRankNumber);
    // An empty place of 160 by 160 for the avatar, under the name the row class declares for it.
    Ui(LeaderboardRankRowViewModel::kAvatarHolder, rowObject, {160.0f, 160.0f}, {-180.0f, 0.0f});
    TextAt("NameBox", rowObject, {320.0f, 70.0f}, {60.0f, 40.0f}, 40, ScreenArt::kInk)
        ->GetSceneObject()->SetName(LeaderboardRankRowViewModel::kUserName);
    TextAt("PointsBox", rowObject, {320.0f, 60.0f}, {60.0f, -40.0f}, 38, ScreenArt::kFeltDark, true)
        ->GetSceneObject()->SetName(LeaderboardRankRowViewModel::kPointsNumber);
  }
  Panel(LeaderboardRanksViewModel::kErrorNoWins, root, LocalizedString::Get("LDB_NO_WINS_TOURNAMENT").ToString())
      ->SetName(LeaderboardRanksViewModel::kErrorNoWins);
  Panel(LeaderboardRanksViewModel::kErrorNoData, root, LocalizedString::Get("LDB_OFFLINE").ToString())
      ->SetName(LeaderboardRanksViewModel::kErrorNoData);
  return root;
}

// One template for the timer slots of the win and lose modals and for the plain timer slot.
SceneObject* TimerTemplate(const std::string& name, SceneObject* parent) {
  SceneObject* root = Root(name, parent, {"leaderboard_timer_win", "leaderboard_timer_lose", "leaderboard_timer"});
  // Root stretches over the parent. Anchors in the centre and a fixed size turn that into a plate
  // of 520 by 70, whatever slot it goes into.
  platform::RectTransform::Of(root)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  platform::RectTransform::Of(root)->SetSizeDelta({520.0f, 70.0f});
  SceneObject* box = ScreenArt::Box("Plate", root, {520.0f, 70.0f}, ScreenArt::kFeltDark);
  // Box has already given the plate an image; this only changes its sprite to a rounded one.
  Rounded(box, 520, 70, ScreenArt::kFeltDark);
  SceneObject* text = Ui(LeaderboardTimerView::kTextChild, root, {500.0f, 66.0f});
  auto* label = text->AddComponent<platform::Text>();
  label->SetFontSize(38);
  label->SetColor(platform::Color::White());
  label->SetAlignment(platform::TextAnchor::MiddleCenter);
  // Setting the text here spares the view the search in Start, which runs only while timerText is
  // null. The child still has the name that search uses.
  root->AddComponent<LeaderboardTimerView>()->timerText = label;
  return root;
}

}  // namespace

// Gives other code the same timer without going through a bundle.
platform::SceneObject* BuildLeaderboardTimer(const std::string& name, platform::SceneObject* parent) {
  return TimerTemplate(name, parent);
}

// Adds every template under its feature, the variant "default" and an element name. Both boards
// use the same element names, so the feature alone decides whether a slot gets the Orlun or the
// tournament part.
void RegisterLeaderboardViewTemplates(RuntimeFeatureBundle& bundle) {
  const std::string orlun = OrlunLeaderboardRanksViewModel::kFeature;
  const std::string tour = LeaderboardTournamentLandmarksRanksViewModel::kFeature;
  // Orlun rows stand 243 apart; the user's new slot after a landmark is 150 under the new group's centre.
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardRanksViewModel::kRankRow, OrlunRow);
  // The four slots stand at 336, 93, -150 and -393, a little below the centre as a group.
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardRanksViewModel::kElements, [](SceneObject* p) {
    return RowArea<OrlunLeaderboardElements>(OrlunLeaderboardRanksViewModel::kElements, p, 336.0f, 243.0f, kRowHeight);
  });
  // With 364 the slots stand at 364, 121, -122 and -365, almost evenly around the centre.
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardRanksViewModel::kElementsTopFour, [](SceneObject* p) {
    return RowArea<OrlunLeaderboardElements>(OrlunLeaderboardRanksViewModel::kElementsTopFour, p, 364.0f, 243.0f, kRowHeight);
  });
  // The new group waits 1100 above the old one. Four rows take 3 x 243 + 220 = 949, so the two
  // groups do not overlap.
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardRanksViewModel::kLandmarksElements, [](SceneObject* p) {
    return LandmarkArea<OrlunLeaderboardLandmarksElements>(OrlunLeaderboardRanksViewModel::kLandmarksElements, p, 1100.0f);
  });
  // Uses the same heights as the normal area, so rows in a centred group stand just where that
  // area would put them.
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardLandmarksElements::kHolder, [](SceneObject* p) {
    return LandmarkHolder<int>(OrlunLeaderboardLandmarksElements::kHolder, p, 336.0f, 243.0f, kRowHeight);
  });
  // The top-four group starts 60 higher than the normal one: 396, 153, -90 and -333.
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardLandmarksElements::kHolderTopFour, [](SceneObject* p) {
    return LandmarkHolder<int>(OrlunLeaderboardLandmarksElements::kHolderTopFour, p, 396.0f, 243.0f, kRowHeight);
  });
  // The feature name is captured by copy, since the bundle keeps the function after the local
  // string is gone.
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardRanksViewModel::kNoWins,
                     [orlun](SceneObject* p) { return NoWinsPanel<OrlunLeaderboardNoWins>(orlun, p, kRowHeight); });
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardRanksViewModel::kNoData, [](SceneObject* p) {
    return Panel(OrlunLeaderboardRanksViewModel::kNoData, p, LocalizedString::Get("LDB_OFFLINE").ToString());
  });
  bundle.AddTemplate(orlun, "default", OrlunLeaderboardRanksViewModel::kInfo, [](SceneObject* p) {
    SceneObject* root = Root(OrlunLeaderboardRanksViewModel::kInfo, p, {OrlunLeaderboardRanksViewModel::kInfo});
    // The view fills in the rules of the board it shows.
    root->AddComponent<OrlunLeaderboardInfo>()->leaderboardInfo = ScreenArt::Label("Text", root, "", 28, ScreenArt::kInk);
    return root;
  });
  // The list has a feature name of its own, apart from that of its parts.
  bundle.AddTemplate("OrlunLeaderboardRanks", "default", "Ranks",
                     [](SceneObject* p) { return ListView<OrlunLeaderboardLandmarksRanksViewModel>("Ranks", p, true); });

  // Tournament rows stand 150 apart.
  bundle.AddTemplate(tour, "default", OrlunLeaderboardRanksViewModel::kRankRow, TournamentRow);
  // Here the slots stand at 209, 59, -91 and -241.
  bundle.AddTemplate(tour, "default", OrlunLeaderboardRanksViewModel::kElements, [](SceneObject* p) {
    return RowArea<LeaderboardTournamentElements>(OrlunLeaderboardRanksViewModel::kElements, p, 209.0f, 150.0f, kTournamentRowHeight);
  });
  // Evenly around the centre: 225, 75, -75 and -225.
  bundle.AddTemplate(tour, "default", OrlunLeaderboardRanksViewModel::kElementsTopFour, [](SceneObject* p) {
    return RowArea<LeaderboardTournamentElements>(OrlunLeaderboardRanksViewModel::kElementsTopFour, p, 225.0f, 150.0f,
                                                  kTournamentRowHeight);
  });
  // The 916 is the counterpart of the -916 in the tournament view's LayoutConstants: a list moved
  // by that much has the new group in the centre. One cannot change without the other.
  bundle.AddTemplate(tour, "default", OrlunLeaderboardRanksViewModel::kLandmarksElements, [](SceneObject* p) {
    return LandmarkArea<LeaderboardTournamentLandmarksElements>(OrlunLeaderboardRanksViewModel::kLandmarksElements, p, 916.0f);
  });
  // This group sits lower than the normal area, with slots at 75, -75, -225 and -375.
  bundle.AddTemplate(tour, "default", OrlunLeaderboardLandmarksElements::kHolder, [](SceneObject* p) {
    return LandmarkHolder<int>(OrlunLeaderboardLandmarksElements::kHolder, p, 75.0f, 150.0f, kTournamentRowHeight);
  });
  // Slots at 197, 47, -103 and -253.
  bundle.AddTemplate(tour, "default", OrlunLeaderboardLandmarksElements::kHolderTopFour, [](SceneObject* p) {
    return LandmarkHolder<int>(OrlunLeaderboardLandmarksElements::kHolderTopFour, p, 197.0f, 150.0f, kTournamentRowHeight);
  });
  bundle.AddTemplate(tour, "default", OrlunLeaderboardRanksViewModel::kNoWins,
                     [tour](SceneObject* p) { return NoWinsPanel<LeaderboardTournamentNoWins>(tour, p, kTournamentRowHeight); });
  bundle.AddTemplate(tour, "default", OrlunLeaderboardRanksViewModel::kNoData, [](SceneObject* p) {
    return Panel(OrlunLeaderboardRanksViewModel::kNoData, p, LocalizedString::Get("LDB_OFFLINE").ToString());
  });
  // Registered under the tournament feature and named after the modals' slot. Its info slot stays
  // empty because the tournament view overrides AddLeaderboardInfo to do nothing.
  bundle.AddTemplate(tour, "default", "leaderboard_ranks_win", [](SceneObject* p) {
    return ListView<LeaderboardTournamentLandmarksRanksViewModel>("leaderboard_ranks_win", p, false);
  });

  bundle.AddTemplate("LeaderboardRanks3", "default", "LeaderboardSlotsAndTimer", PlainList);
  // Both names build the same timer and differ only in the name of the root. The name is captured
  // as a string of its own, so the stored function does not depend on the loop variable.
  for (const char* timer : {"Timer", "TimerWin"}) {
    bundle.AddTemplate("LeaderboardResetTimer", "default", timer,
                       [name = std::string(timer)](SceneObject* p) { return TimerTemplate(name, p); });
  }
}

namespace {
// Initializing this constant registers the templates without anyone calling for it. Nothing reads
// the value, hence maybe_unused. As it runs during static initialization, the registration must
// not rely on globals of other source files being ready.
[[maybe_unused]] const bool leaderboardViewTemplatesRegistered = [] {
  RegisterLeaderboardViewTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();
}  // namespace

}  // namespace Quenfold
