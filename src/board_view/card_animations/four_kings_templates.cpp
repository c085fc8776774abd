/*
 * Builds the celebration's modal with its 2D and 3D card players from the shipped JSON files. Two
 * builders are registered with the feature bundle while the program's statics are initialised.
 * Building the modal creates the content object and its modal component, then hangs both players
 * beneath it. The content is read on first use and shared by later builds, whereas positions are
 * worked out from the screen size at each build. A file that cannot be used leaves its part of the
 * content empty, and building goes on.
 */
#include "board_view/card_animations/four_kings_templates.h"

#include "board_view/card_animations/card_2d_animation_player.h"
#include "board_view/card_animations/card_3d.h"
#include "board_view/card_animations/card_3d_animation_player.h"
#include "board_view/card_animations/four_kings_animation_modal.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/nodes/game_node.h"
#include "platform/render/screen.h"
#include "platform/scene/camera3d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/system/resources.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold::CardAnimations {

namespace {

constexpr const char* kAtlasFile = "kings/card_atlas.json";
constexpr const char* kPathsFile = "kings/paths.json";
constexpr const char* kFigureFiles[] = {"kings/figure_sphere.json", "kings/figure_helix.json", "kings/figure_fan.json"};

template <class Read>
bool ReadFile(const char* path, Read read) {
  const std::optional<std::string> text = platform::Resources::LoadText(path);
  if (!text) {
    Logger::Error(std::string("Four-kings content missing: ") + path);
    return false;
  }
  try {
    read(*text);
    // Each callback stores its result after the reader has returned, so a reader that throws
    // leaves the content as it was.
    return true;
  } catch (const std::exception& e) {
    Logger::Error(std::string("Four-kings content damaged: ") + path + " " + e.what());
    return false;
  }
}

FourKingsContent LoadShipped() {
  FourKingsContent c;
  ReadFile(kAtlasFile, [&c](const std::string& t) { c.meshBuilder = std::make_shared<const Card3DMeshBuilder>(ReadCard3DMeshBuilder(t)); });
  for (const char* file : kFigureFiles) {
    // A figure that fails is left out and the later ones move up: if the helix is damaged, the fan
    // sits at index 1 instead of 2.
    ReadFile(file, [&c](const std::string& t) { c.figures.push_back(std::make_shared<const Card3DAnimationObject>(ReadCard3DAnimationObject(t))); });
  }
  ReadFile(kPathsFile, [&c](const std::string& t) { c.paths = ReadPathTemplates(t); });
  return c;
}

// The constant exists for its initialiser, which does the registering. It runs during static
// initialisation, so InBuild() must already give a bundle then, and this object file has to be
// linked in for the templates to be known.
[[maybe_unused]] const bool fourKingsTemplatesRegistered = [] {
  RuntimeFeatureBundle& bundle = *RuntimeFeatureBundle::InBuild();
  bundle.AddTemplate(Navigation::FourKingsAnimationNode::kFeatureSlug, "default",
                     Navigation::FourKingsAnimationNode::kModalResource, BuildFourKingsModal);
  bundle.AddTemplate(Navigation::FourKingsAnimationNode::kFeatureSlug, "default", "3DCard", Card3D::Build);
  return true;
}();

}  // namespace

const FourKingsContent& FourKingsContent::Shipped() {
  // A function-local static is initialised once, even with several threads calling. A failed load
  // is kept as well, so a repaired file is not picked up until the next start.
  static const FourKingsContent content = LoadShipped();
  return content;
}

// For a screen of 1000 x 800 the camera goes to (500, 400, -800) with focal length 800, the figure
// finishes at (500, 440, 280) and the cards are scaled to 60.
void FitThreeDPlayer(Card3DAnimationPlayer& player, float width, float height) {
  // The camera stands as far before the board as the screen is high, so the board's plane keeps
  // its size; the figure floats a little behind it, above the middle.
  player.global3dCameraPosition = {width * 0.5f, height * 0.5f, -height};
  if (platform::Camera3D* camera = player.cameraToUse.Get()) camera->focalLength = height;
  player.finishedObjectPosition = {width * 0.5f, height * 0.55f, height * 0.35f};
  const float card = height * 0.075f;
  player.cardScale = {card, card, card};
}

CelebrationPlayers AddCelebrationPlayers(platform::SceneObject* parent, float width, float height) {
  const FourKingsContent& shipped = FourKingsContent::Shipped();
  CelebrationPlayers made;
  platform::SceneObject* twoD = platform::SceneObject::Create("Card2DAnimationPlayer", parent);
  made.player2D = twoD->AddComponent<Card2DAnimationPlayer>();
  platform::SceneObject* templates = platform::SceneObject::Create("PathTemplates", twoD);
  for (const PathTemplateData& data : shipped.paths) {
    made.player2D->fourKings2DAnimations.emplace_back(BuildPathTemplate(data, templates, width, height));
  }
  platform::SceneObject* threeD = platform::SceneObject::Create("Card3DAnimationPlayer", parent);
  made.player3D = threeD->AddComponent<Card3DAnimationPlayer>();
  platform::SceneObject* cameraObject = platform::SceneObject::Create("Camera3D", threeD);
  auto* camera = cameraObject->AddComponent<platform::Camera3D>();
  // The camera starts switched off, as it is meant to be on during a showing only.
  camera->SetEnabled(false);
  made.player3D->cameraToUse = camera;
  made.player3D->scaleContainer = platform::SceneObject::Create("ScaleContainer", threeD);
  // Stays null when the atlas file could not be read.
  made.player3D->card3DMeshBuilder = shipped.meshBuilder;
  made.player3D->fourKings3DAnimations = shipped.figures;
  // Has to follow the assignment of cameraToUse, because the focal length is set through that
  // handle and is skipped while it is empty.
  FitThreeDPlayer(*made.player3D, width, height);
  return made;
}

platform::SceneObject* BuildFourKingsModal(platform::SceneObject* parent) {
  const char* name = Navigation::FourKingsAnimationNode::kModalResource;
  platform::SceneObject* content = platform::Stretched(name, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{name};
  Modals::Options& options = insertable->modalOptions;
  // A clear overlay: the 2D path flies the board's own card views, beneath the modal, so any veil
  // would dim the very cards it celebrates; a tap on it speeds them up.
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = platform::Color::FromBytes(0, 0, 0, 0);
  options.closeButtonAtShow = false;
  // This component searches the children of its own object for players, which is why they are
  // added beneath content.
  content->AddComponent<FourKingsAnimationModal>();

  // The size is taken once, at the build. After a change of screen size the 3D player can be
  // fitted again with FitThreeDPlayer, but the 2D waypoints keep the size they were built with.
  AddCelebrationPlayers(content, static_cast<float>(platform::Screen::Width()), static_cast<float>(platform::Screen::Height()));
  return content;
}

}  // namespace Quenfold::CardAnimations
