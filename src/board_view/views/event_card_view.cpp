/*
 * Gives an event card its face and keeps face and back matched to the side the card is on.
 * Attaching a card empties the slot, builds a face from the template, links it to its view and
 * then fills in texts and pictures. The view reaches the face through a handle and tests it before
 * each use, so a missing face is skipped.
 */
#include "board_view/views/event_card_view.h"

#include <typeinfo>

#include "board/cards/card.h"
#include "board_view/views/light_card_view.h"
#include "board_view/views/card_view_input.h"
#include "board_view/views/treasure_hunt_card_view.h"
#include "core/util/logger.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"

namespace Quenfold {

// The match is on the exact class: a view derived from LightCardView gives null here, where a
// dynamic_cast would accept it.
LightCardView* CardView::AsLightCardView() {
  return typeid(*this) == typeid(LightCardView) ? static_cast<LightCardView*>(this) : nullptr;
}

TreasureHuntCardView* CardView::AsTreasureHuntCardView() {
  return typeid(*this) == typeid(TreasureHuntCardView) ? static_cast<TreasureHuntCardView*>(this) : nullptr;
}

// ---- Faces ----

void EventCardFace::InitAtStart(EventCardView& view) {
  cardView = &view;
  GetSceneObject()->GetTransform().SetLocalScale(defaultCardScale);
  // The face stays hidden until ForceUIFace turns it on for a card that is not face down.
  GetSceneObject()->SetActive(false);
}

void EventCardFace::UpdateCardFace() {
  SetText();
  SetImages();
}

// After this CopyObjectToAnimate logs its error and returns null until a picture is chosen again.
void EventCardFace::ResetCardFace() {
  if (platform::SceneObject* object = objectToAnimate_.Get()) object->SetActive(false);
  objectToAnimate_ = {};
  objectType_ = -1;
}

// Null means either that no entry has this type or that the entry's image is gone; with duplicate
// types the first entry wins.
platform::SceneObject* EventCardFace::GetImageFor(int type) const {
  for (const ObjectImage& entry : images) {
    if (entry.type == type) return entry.image.Get();
  }
  return nullptr;
}

platform::SceneObject* EventCardFace::CopyObjectToAnimate(bool cardInitialized) const {
  platform::SceneObject* original = objectToAnimate_.Get();
  if (!cardView || !cardInitialized || !original) {
    Logger::Error("Card object not initalized in card view!");
    return nullptr;
  }
  std::string templateName;
  for (const ObjectImage& entry : images) {
    if (entry.type == objectType_) templateName = entry.templateName;
  }
  platform::SceneObject* copy = platform::TemplateRegistry::Instantiate(templateName, original->Parent());
  if (!copy) {
    Logger::Error("Card object not initalized in card view!");
    return nullptr;
  }
  platform::Transform& t = copy->GetTransform();
  t.SetLocalEulerAngles(original->GetTransform().LocalEulerAngles());
  t.SetLocalScale({1.0f, 1.0f, 1.0f});
  // World position is copied, so the copy lies exactly over the original; its scale is 1 whatever
  // the original's was.
  t.SetPosition(original->GetTransform().Position());
  copy->SetActive(true);
  return copy;
}

// ---- Card views ----

void EventCardView::Init() {
  if (!cardViewInput) cardViewInput = GetSceneObject()->GetComponent<BoardV2::SmarterDragAndTouch>();
}

// A null card only clears myCard; the name and face of the previous card stay as they were.
void EventCardView::AttachCard(std::shared_ptr<BoardV2::Card> card) {
  myCard = std::move(card);
  if (!myCard) return;
  GetSceneObject()->SetName(ObjectName(*myCard));
  if (myCard->face == BoardV2::Card::Face::Down && cardBack) cardBack->SetActive(true);
  Init();
  AttachCardFace();
}

// The slot must be emptied with an immediate destroy, because the loop waits for the child count
// to fall.
void EventCardView::AttachCardFace() {
  platform::SceneObject* where = slot.Get();
  if (!where || !myCard) return;
  where->SetName(FaceSlotLabel(*myCard));
  // A reused view always gets a fresh face.
  while (where->ChildCount() > 0) platform::SceneObject::DestroyImmediate(where->Child(where->ChildCount() - 1));
  // Forgets the destroyed face first, so UpdateUI finds none if the template yields nothing.
  face_ = {};
  if (platform::SceneObject* face = platform::TemplateRegistry::Instantiate(FaceTemplate(), where)) FaceAttached(*face);
  UpdateUI();
}

void EventCardView::FaceAttached(platform::SceneObject& face) {
  face_ = face.GetComponent<EventCardFace>();
  if (EventCardFace* attributes = face_.Get()) attributes->InitAtStart(*this);
}

platform::SceneObject* EventCardView::GetCardFaceGO() const { return face_ ? face_.Get()->GetSceneObject() : nullptr; }

void EventCardView::UpdateUI() {
  if (EventCardFace* attributes = face_.Get()) attributes->UpdateCardFace();
  // The card shows the side it has, as a playing card's view does after a move.
  if (myCard) ForceUIFace(myCard->face == BoardV2::Card::Face::Down ? Face::Down : Face::Up);
}

// Refreshes the texts and pictures as well, so SetText and SetImages run twice in an UpdateUI with
// a card and must bear repeating.
void EventCardView::ForceUIFace(Face face) {
  if (EventCardFace* attributes = face_.Get()) attributes->UpdateCardFace();
  if (cardBack) cardBack->SetActive(face == Face::Down);
  if (platform::SceneObject* faceObject = GetCardFaceGO()) faceObject->SetActive(face != Face::Down);
}

void EventCardView::ReleaseObject() {
  CardView::ReleaseObject();
  if (EventCardFace* attributes = face_.Get()) {
    attributes->ResetCardFace();
    if (platform::SceneObject* faceObject = GetCardFaceGO()) faceObject->SetActive(false);
  }
  // The view is left back up with its graphics container active, ready for the next card.
  if (cardBack) cardBack->SetActive(true);
  if (platform::SceneObject* graphics = animationContainer.Get()) graphics->SetActive(true);
}

}  // namespace Quenfold
