/*
 * Tests how an avatar picks what it shows: the user's picture from a local host, an opponent's
 * from the asset bundle, and a default picture whenever neither can be had. Avatars come from the
 * object pool, are bound to a player with AttachModel and go back with ReleaseObject, so several
 * tests take the same object again and look for leftovers of its last use. The picture, pool and
 * bundle classes keep static state, which the fixture resets. Downloads are real requests, so
 * tests wait on request counters before they look at the view.
 */
#include "ui/avatars/avatar_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/assets/asset_bundle_loader.h"
#include "core/assets/image_util.h"
#include "platform/net/download_cache.h"
#include "platform/render/texture.h"
#include "platform/scene/object_pool.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "ui/widgets/animation_helper.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "round/players/player.h"
#include "support/net/net_fixture.h"
#include "support/net/picture_host.h"
#include "support/test_module_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "ui/avatars/avatar_picture.h"
#include "ui/i_avatar_view.h"

namespace Quenfold {
namespace {

using RAVazuruzud::AvatarView;
using qftest::PictureHost;

class AvatarTest : public NetTest {
 protected:
  AvatarTest() {
    modules.Add(&autoOpponent);
    AssetBundleLoader::ResetForTests();
    ImageUtil::ResetForTests();
    AvatarPicture::ResetForTests();
    platform::ObjectPool::ResetForTests();
  }
  // This body runs before the members are destroyed, so the pooled avatars are dropped while the
  // modules and the host still exist.
  ~AvatarTest() override {
    AvatarPicture::ResetForTests();
    platform::ObjectPool::ResetForTests();
  }

  // Takes an avatar from the pool and runs one frame so that its components can start. The same
  // object may come back after a release.
  AvatarView* Spawn() {
    platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(IAvatarView::kTemplate);
    EXPECT_NE(object, nullptr);
    Step();
    return object ? object->GetComponent<AvatarView>() : nullptr;
  }
  // The user with a social id and a picture address on the host.
  std::unique_ptr<Player> User(const std::string& path) {
    auto user = std::make_unique<Player>("Ann");
    user->isLocalPlayer = true;
    user->SetFacebookId("1234");
    // An empty path must stay an empty address. Passing it through Url would give the host's
    // address instead of no picture.
    user->SetPhotoPath(path.empty() ? std::string() : host.Url(path));
    return user;
  }
  std::unique_ptr<Player> Opponent(const std::string& facebookId, int country = 0) {
    auto opponent = std::make_unique<Player>("Bob Stone");
    opponent->SetFacebookId(facebookId);
    opponent->SetCountry(country);
    return opponent;
  }
  // Frames until the host has had that many requests in all and the client has finished as many.
  void PumpDownloads(std::size_t requests = 1) {
    auto& client = platform::HttpClient::Instance();
    // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
    ASSERT_TRUE(PumpUntil([&] {
      return host.server.RequestCount() >= requests && client.CompletedCount() >= completedBefore + requests;
    }, std::chrono::seconds(20)));
    // One more frame lets the view take over a download that has just ended.
    Step();
  }
  static bool ShowsDefault(const AvatarView& view, const Player& player) {
    // A negative index means that no default has been chosen for the player yet, so it is tested
    // before it is used as a position. The texture itself is compared, not its size.
    return player.defaultPictureAvatarIndex >= 0 &&
           view.ShownTexture() == view.defaultAvatars.at(player.defaultPictureAvatarIndex)->GetTexture();
  }
  // Recognises a picture by its size alone, so the pictures told apart this way need different
  // sizes.
  static bool ShowsPicture(const AvatarView& view, int width, int height) {
    const platform::Texture* shown = view.ShownTexture();
    return shown != nullptr && shown->Width() == width && shown->Height() == height;
  }

  TestModuleManager modules;
  AutoOpponentQFModule autoOpponent;
  PictureHost host;
  // The client is shared by the whole process and its counter goes on from earlier tests, so the
  // value at the start is kept and waiting is relative to it.
  std::uint64_t completedBefore = platform::HttpClient::Instance().CompletedCount();
};

TEST_F(AvatarTest, TheUsersPictureIsDownloadedAndEveryFailureShowsTheDefault) {
  struct Case {
    const char* path;
    int width, height;  // 0: the default picture
    const char* pictureRequest;  // the request that reaches the picture, when one must
  };
  const Case cases[] = {
      {PictureHost::kPng, PictureHost::kPngWidth, PictureHost::kPngHeight, PictureHost::kPng},
      {PictureHost::kJpeg, PictureHost::kJpegWidth, PictureHost::kJpegHeight, PictureHost::kJpeg},
      {PictureHost::kSameHostRedirect, PictureHost::kPngWidth, PictureHost::kPngHeight, PictureHost::kPng},
      {PictureHost::kGarbage, 0, 0, nullptr},
      {PictureHost::kMissing, 0, 0, nullptr},
      {PictureHost::kOtherHostRedirect, 0, 0, nullptr},
      {PictureHost::kOversized, 0, 0, nullptr},
      {PictureHost::kSlow, 0, 0, nullptr},
  };
  // Running sum of requests over the cases, as PumpDownloads needs it: 1, 2, then 4 after the
  // redirect, which costs two.
  std::size_t total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The slow reply fails without ten real seconds; the others keep the full limit, so a loaded
    // machine does not fail them.
    AvatarPicture::Limits limits;
    if (c.path == std::string(PictureHost::kSlow)) limits.timeoutMs = 200;
    AvatarPicture::SetLimitsForTests(limits);
    // The same-host redirect ends at the PNG that the first case has already fetched. With a
    // cached copy the host would not see the second request and the wait would fail.
    platform::DownloadCache::Instance().DeleteAll();
    AvatarView* view = Spawn();
    auto user = User(c.path);
    const std::size_t before = host.server.RequestCount();
    view->AttachModel(user.get());
    EXPECT_TRUE(ShowsDefault(*view, *user)) << "the default shows while the picture loads";
    // A redirect within the host takes one request for the redirect and one for the picture. The
    // redirect to another host stays at one, as it is not followed.
    const std::size_t hops = c.path == std::string(PictureHost::kSameHostRedirect) ? 2 : 1;
    total += hops;
    PumpDownloads(total);
    if (c.width == 0) {
      // The default was already showing before the request, so a failure has to leave it there.
      EXPECT_TRUE(ShowsDefault(*view, *user));
    } else {
      EXPECT_TRUE(ShowsPicture(*view, c.width, c.height));
    }
    const auto requests = host.server.Requests();
    ASSERT_EQ(requests.size(), before + hops) << "a redirect to another host is never followed";
    if (c.pictureRequest) {
      EXPECT_EQ(requests.back().path, c.pictureRequest);
    }
    view->ReleaseObject();
  }
  host.server.Release();
}

TEST_F(AvatarTest, OnlyHttpsAddressesAreFetchedAndSizeParametersAreAsked) {
  AvatarView* view = Spawn();
  auto user = User("");
  // The path is one that the host serves as a picture, so it is the scheme that turns the address
  // away.
  user->SetPhotoPath("http://127.0.0.1:" + std::to_string(host.server.Port()) + PictureHost::kPng);
  view->AttachModel(user.get());
  Step();
  EXPECT_TRUE(ShowsDefault(*view, *user));
  EXPECT_EQ(host.server.RequestCount(), 0u);
  view->ReleaseObject();

  view = Spawn();
  view->useCustomFBPictureSize = true;
  user->SetPhotoPath(host.Url(PictureHost::kPng));
  view->AttachModel(user.get());
  PumpDownloads();
  EXPECT_TRUE(ShowsPicture(*view, PictureHost::kPngWidth, PictureHost::kPngHeight));
  // The size goes into the request as a query only. The view shows whatever comes back, here the
  // PNG in its own dimensions.
  EXPECT_EQ(host.server.Requests().back().target, std::string(PictureHost::kPng) + "?width=134&height=134");
}

TEST_F(AvatarTest, AddressRulesAndBundleNames) {
  // The scheme is matched without regard to case, and a port and a query are accepted.
  for (const char* allowed : {"https://pics.example/a.png", "HTTPS://pics.example:8443/a?x=1"}) {
    EXPECT_TRUE(AvatarPicture::IsAllowedAddress(allowed)) << allowed;
  }
  // Besides other schemes, this covers a missing host, a user name before the host, a blank and a
  // backslash.
  for (const char* refused : {"", "http://pics.example/a.png", "file:///etc/passwd", "https://", "https:///a.png",
                              "https://user@pics.example/a.png", "https://pics.example/a b.png", "https://pics.example\\a"}) {
    EXPECT_FALSE(AvatarPicture::IsAllowedAddress(refused)) << refused;
  }
  EXPECT_TRUE(AvatarPicture::IsBundleEntryName("40"));
  // An entry name consists of digits alone. A sign, an exponent, a slash or dots rule it out, even
  // where the text could be read as a number.
  for (const char* refused : {"", "../40", "4/0", "-4", "default_0", "1e3"}) {
    EXPECT_FALSE(AvatarPicture::IsBundleEntryName(refused)) << refused;
  }
}

TEST_F(AvatarTest, DecodingKeepsToTheLimits) {
  std::string hugeSides = PictureHost::JpegBytes();
  const std::size_t frame = hugeSides.find("\xff\xc0");
  ASSERT_NE(frame, std::string::npos);
  // In a JPEG frame header the marker takes two bytes, the length two and the precision one, so
  // height and width start at offset 5. Four bytes replace four, so the length stays the same and
  // the byte limit does not refuse this picture first.
  hugeSides.replace(frame + 5, 4, "\x23\x28\x23\x28");  // 9000 by 9000
  AvatarPicture::Limits limits;
  // Set to exactly the size of the JPEG, which must still pass. The case with one blank added is a
  // single byte over and is refused.
  limits.maxBytes = PictureHost::JpegBytes().size();
  AvatarPicture::SetLimitsForTests(limits);
  struct Case {
    const char* name;
    std::string body;
    int width;  // 0: refused
  };
  for (const Case& c : {Case{"png", PictureHost::PngBytes(), PictureHost::kPngWidth},
                        Case{"jpeg", PictureHost::JpegBytes(), PictureHost::kJpegWidth},
                        Case{"past the byte limit", PictureHost::JpegBytes() + " ", 0},
                        Case{"sides past the engine's limit", hugeSides, 0},
                        Case{"no picture", "GIF89a", 0}}) {
    SCOPED_TRACE(c.name);
    AvatarPicture::TextureRef texture = AvatarPicture::Decode(c.body);
    if (c.width == 0) {
      EXPECT_EQ(texture, nullptr);
    } else {
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->Width(), c.width);
    }
  }
}

TEST_F(AvatarTest, OpponentsTakeTheBundlePictureElseOneDefaultKeptPerPlayer) {
  AvatarView* view = Spawn();
  auto known = Opponent("100003");
  view->AttachModel(known.get());
  // No frame and no download lies between binding and this check: the bundle picture is there when
  // AttachModel returns.
  EXPECT_TRUE(ShowsPicture(*view, 134, 134));
  EXPECT_EQ(known->defaultPictureAvatarIndex >= 0, true) << "the default shows first";
  EXPECT_FALSE(ShowsDefault(*view, *known));
  EXPECT_EQ(view->GetSceneObject()->Name(), "Avatar Bob Stone");

  // The first id has no entry in the bundle and the second is not a valid entry name. Both end at
  // the default picture.
  for (const char* id : {"999", "../flags"}) {
    SCOPED_TRACE(id);
    auto missing = Opponent(id);
    AvatarView* first = Spawn();
    AvatarView* second = Spawn();
    first->AttachModel(missing.get());
    const int index = missing->defaultPictureAvatarIndex;
    // The chosen index is stored in the player and not in the view, so a second avatar of the same
    // player shows the same default instead of choosing anew.
    second->AttachModel(missing.get());
    EXPECT_TRUE(ShowsDefault(*first, *missing));
    EXPECT_TRUE(ShowsDefault(*second, *missing));
    EXPECT_EQ(missing->defaultPictureAvatarIndex, index);
  }
  EXPECT_EQ(host.server.RequestCount(), 0u);
}

TEST_F(AvatarTest, TheMeRibbonShowsForTheUserOnly) {
  AvatarView* view = Spawn();
  platform::SceneObject* ribbon = view->GetSceneObject()->Find(BaseAvatarView::kMeRibbon);
  platform::SceneObject* background = view->GetSceneObject()->Find(BaseAvatarView::kMeRibbonBackground);
  auto user = std::make_unique<Player>("Ann");
  user->isLocalPlayer = true;  // no social id: the default picture
  view->AttachModel(user.get());
  EXPECT_TRUE(ShowsDefault(*view, *user));
  EXPECT_TRUE(ribbon->ActiveSelf());
  EXPECT_TRUE(background->ActiveSelf());
  auto opponent = Opponent("3");
  // Binding another player without a release in between must also switch the ribbon off.
  view->AttachModel(opponent.get());
  EXPECT_FALSE(ribbon->ActiveSelf());
  EXPECT_FALSE(background->ActiveSelf());
  // A pooled avatar that showed the user comes back without the ribbon, for an empty slot too.
  view->AttachModel(user.get());
  view->ReleaseObject();
  AvatarView* again = Spawn();
  // The test means something only if the pool hands out the same object, since a fresh one would
  // have no ribbon to clear.
  ASSERT_EQ(again, view);
  EXPECT_FALSE(ribbon->ActiveSelf());
  EXPECT_FALSE(background->ActiveSelf());
}

// The bracket fades its avatars out at the end of a tournament and hands them back to the pool;
// whoever takes one next, a bracket or a round, must see it whole, its flag included (hidden
// while the rest faded), however the avatar went back.
TEST_F(AvatarTest, AnAvatarFadedOutComesBackFromThePoolFullyDrawn) {
  auto& pool = platform::ObjectPool::Instance();
  auto opponent = Opponent("3", 40);
  for (const bool delayed : {false, true}) {
    SCOPED_TRACE(delayed ? "released after frames" : "released at once");
    AvatarView* view = Spawn();
    platform::SceneObject* object = view->GetSceneObject();
    view->AttachModel(opponent.get());
    view->SetFlagVisible(false);
    // The fade takes 30 frames and only 10 are run, so it is still going when the avatar is
    // released and must not carry on into its next use.
    AnimationHelper::FadeCanvasObjectAndChilds(object, 0.0f, 0.5f);
    Step(10);
    if (delayed) {
      view->ReleaseObjectDelayed(2);
      Step(3);
    } else {
      view->ReleaseObject();
    }
    ASSERT_TRUE(pool.IsIdle(object));
    AvatarView* again = Spawn();
    ASSERT_EQ(again, view);
    again->AttachModel(opponent.get());
    // More than the 20 frames the old fade had left. If it had survived the release, it would have
    // pulled the alphas down by now.
    Step(40);
    EXPECT_TRUE(again->FlagShown());
    // The argument true includes inactive objects, so parts that are hidden at the moment are
    // checked as well.
    for (platform::Graphic* graphic : object->GetComponentsInChildren<platform::Graphic>(true)) {
      EXPECT_FLOAT_EQ(graphic->DrawAlpha(), 1.0f) << graphic->GetSceneObject()->Name();
    }
    again->ReleaseObject();
  }
}

TEST_F(AvatarTest, TheFlagFollowsTheCountry) {
  AvatarView* view = Spawn();
  auto opponent = Opponent("3", 0);
  view->AttachModel(opponent.get());
  EXPECT_FALSE(view->FlagShown());
  // The view follows changes of the bound player, so the flag appears without a new AttachModel.
  opponent->SetCountry(40);
  ASSERT_TRUE(view->FlagShown());
  ASSERT_NE(view->Flag()->GetTexture(), nullptr);
  EXPECT_EQ(view->Flag()->GetTexture()->Width(), 22);
  opponent->SetCountry(0);
  EXPECT_FALSE(view->FlagShown());
  // A country without a flag picture is not treated like 0: the flag stays switched on without a
  // texture, and a log line names the country.
  opponent->SetCountry(999);
  EXPECT_TRUE(view->FlagShown());
  EXPECT_EQ(view->Flag()->GetTexture(), nullptr);
  EXPECT_TRUE(logs.Contains("av-- Flag texture is null for country 999"));
}

TEST_F(AvatarTest, AnEmptyAvatarChangeGoesBackToTheDefault) {
  AvatarView* view = Spawn();
  auto user = User(PictureHost::kPng);
  view->AttachModel(user.get());
  PumpDownloads();
  ASSERT_TRUE(ShowsPicture(*view, PictureHost::kPngWidth, PictureHost::kPngHeight));
  user->SetPhotoPath("");
  // No frame is stepped here, so the default must be back as soon as the address has been cleared.
  EXPECT_TRUE(ShowsDefault(*view, *user));
  user->SetPhotoPath(host.Url(PictureHost::kJpeg));
  PumpDownloads(2);
  EXPECT_TRUE(ShowsPicture(*view, PictureHost::kJpegWidth, PictureHost::kJpegHeight));
}

TEST_F(AvatarTest, ADownloadEndingAfterAResetOrRebindIsDropped) {
  AvatarView* view = Spawn();
  auto user = User(PictureHost::kPng);
  auto opponent = Opponent("999");
  view->AttachModel(user.get());
  view->Reset();
  view->AttachModel(opponent.get());
  // The request was already on its way when the view was reset. Waiting for its end gives the
  // dropped picture the chance to appear wrongly on the opponent's avatar.
  PumpDownloads();
  EXPECT_TRUE(ShowsDefault(*view, *opponent));
  EXPECT_EQ(view->GetModel(), opponent.get());

  // A later change of address drops the earlier download too.
  user->SetPhotoPath(host.Url(PictureHost::kJpeg));
  view->AttachModel(user.get());
  user->SetPhotoPath(host.Url(PictureHost::kGarbage));
  // One request from the first half, one for the JPEG and one for the garbage. If the JPEG were
  // still accepted, the view would show it, because the last address yields no picture.
  PumpDownloads(3);
  EXPECT_TRUE(ShowsDefault(*view, *user));
}

TEST_F(AvatarTest, DelayedBindingShowsTheLoadingIndicatorThenCallsBack) {
  AvatarView* view = Spawn();
  auto opponent = Opponent("3", 40);
  int calls = 0;
  // A failed callback would add 100, so a count of 1 means exactly one call, and a successful one.
  view->AttachModelWithDelay(opponent.get(), 1.5f, [&](bool ok) { calls += ok ? 1 : 100; }, true);
  EXPECT_TRUE(view->LoadingShown());
  EXPECT_FALSE(view->FlagShown());
  // The delay of 1.5 s is 90 frames: at 80 nothing has happened, and the 12 below bring it to 92.
  Step(80);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(view->LoadingShown());
  Step(12);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(view->LoadingShown());
  EXPECT_TRUE(view->FlagShown());

  view->AttachModelWithDelay(opponent.get(), 1.5f, [&](bool) { ++calls; }, true);
  Step(30);
  // The reset comes 30 frames into the delay. The 90 frames after it pass the point where the
  // callback would have come, so it has been cancelled, and the loading indicator has gone with
  // it.
  view->Reset();
  Step(90);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(view->LoadingShown());
}

TEST_F(AvatarTest, DelayedReleaseWaitsThatManyFrames) {
  auto& pool = platform::ObjectPool::Instance();
  auto opponent = Opponent("3");
  AvatarView* view = Spawn();
  platform::SceneObject* object = view->GetSceneObject();
  // Kept from before the binding, because AttachModel puts the player's name into the object's
  // name. The release has to restore the old name and add the suffix.
  const std::string name = object->Name();
  view->AttachModel(opponent.get());
  view->ReleaseObjectDelayed(0);
  EXPECT_TRUE(pool.IsIdle(object));
  EXPECT_EQ(object->Name(), name + BaseAvatarView::kRecycledSuffix);

  view = Spawn();
  object = view->GetSceneObject();
  view->AttachModel(opponent.get());
  view->ReleaseObjectDelayed(2);
  // The model is let go and the object moved under the pool's root at once. Only the return to the
  // idle list waits for the frames, so until then the pool still counts the object as spawned.
  EXPECT_EQ(view->GetModel(), nullptr);
  EXPECT_EQ(object->Parent(), pool.Root());
  Step();
  EXPECT_TRUE(pool.IsSpawned(object));
  Step();
  EXPECT_TRUE(pool.IsIdle(object));
  EXPECT_EQ(view->ShownTexture(), nullptr);
}

TEST_F(AvatarTest, CenterPlacementShiftsByHalfTheFirstGridsSpacing) {
  platform::SceneObject* grid = platform::CreateUiObject("Grid");
  grid->AddComponent<platform::GridLayoutGroup>()->SetSpacing({40.0f, 10.0f});
  platform::SceneObject* avatar = platform::CreateUiObject("Avatar");
  platform::RectTransform::Of(avatar)->SetAnchoredPosition({5.0f, 7.0f});
  avatar->AddComponent<RAVazuruzud::AvatarCenterPlacement>();
  Step();
  // x becomes half the horizontal spacing, 40 / 2 = 20, and replaces the 5 instead of adding to
  // it. y keeps its 7.
  EXPECT_EQ(platform::RectTransform::Of(avatar)->AnchoredPosition(), (platform::Vector2{20.0f, 7.0f}));
}

}  // namespace
}  // namespace Quenfold
