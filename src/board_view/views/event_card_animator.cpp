/*
 * Plays the show of an event card: its face rises over the board, its object flies to a
 * destination, and the face fades away. Animate raises the input blocker, gathers the objects in a
 * shared Show and starts CardSequence. That either contains SecondPart or, when a screen is due,
 * ends by opening it and lets the screen's callback start SecondPart on its own. Finish clears up
 * and publishes the end. Sequences started on their own stay in runningCardAnimations until they
 * complete, so that a release can end them early.
 */
#include "board_view/views/event_card_animator.h"

#include <algorithm>
#include <utility>

#include "board/cards/card.h"
#include "board_view/animations/blocker_animator.h"
#include "board_view/i_event_card_slots.h"
#include "board_view/views/event_card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "platform/animation/transform_tweens.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"
#include "platform/ui/image.h"

namespace Quenfold::BoardV2::Animations {

namespace {

constexpr float kBlockerFade = 0.3f;

platform::CanvasGroup* GroupOf(platform::SceneObject* object) {
  return object ? object->GetComponent<platform::CanvasGroup>() : nullptr;
}

}  // namespace

// One card's show: what its steps act on, held so that a step finds a destroyed object gone.
struct EventCardAnimator::Show {
  std::string id;
  std::shared_ptr<Card> card;
  platform::Handle<EventCardView> view;
  platform::Handle<platform::SceneObject> face;
  platform::Handle<platform::SceneObject> dummy;
  platform::Sequence second;
  // Set by the first Finish, so that the clean-up and the finish event happen once per show.
  bool finished = false;
};

EventCardAnimator::EventCardAnimator(SolitaireBoardModel* board) : BoardViewComponent(board) {}

EventCardAnimator::~EventCardAnimator() {
  // Ended before the sequences are killed, so a screen's callback that comes later finds the
  // animator gone.
  alive_.End();
  // Nothing may call back into a dying animator.
  for (platform::Sequence& sequence : runningCardAnimations) sequence.Kill();
}

void EventCardAnimator::CustomRelease() {
  // Comes first, so that completion steps still run on a live animator; once the watch has ended,
  // a screen closing late starts no second part.
  CleanRunningAnimations();
  alive_.End();
}

void EventCardAnimator::CleanRunningAnimations() {
  if (runningCardAnimations.empty()) return;
  // Completion steps change the list.
  const std::vector<platform::Sequence> running = runningCardAnimations;
  // Works on a copy, as Forget erases from the member list while the loop runs. Kill(true)
  // completes a sequence instead of cutting it short, so its closing steps are carried out.
  for (platform::Sequence sequence : running) {
    if (sequence.IsPlaying()) sequence.Kill(true);
  }
  runningCardAnimations.clear();
}

void EventCardAnimator::Forget(const platform::Sequence& sequence) { std::erase(runningCardAnimations, sequence); }

BlockerAnimator* EventCardAnimator::Blocker() {
  SolitaireBoardView* view = myBoardView();
  return view ? view->animationBlocker.Get() : nullptr;
}

// An empty opener means that no screen is due, and the show runs as one sequence.
EventCardAnimator::ScreenOpener EventCardAnimator::ScreenBeforeObject(const std::shared_ptr<Card>&) { return {}; }

// Falls back to the origin when there are no slots or the wanted one is missing.
platform::Vector3 EventCardAnimator::SlotPosition(bool batterySlot) {
  IEventCardSlots* slots = IEventCardSlots::Current();
  platform::SceneObject* slot = !slots ? nullptr : batterySlot ? slots->basementBatterySlot() : slots->basementBannerSlot();
  return slot ? slot->GetTransform().Position() : platform::Vector3{};
}

void EventCardAnimator::Animate(EventCardView& view, platform::SceneObject* dummy) {
  // Blocks at once, without a fade, since the first steps of the sequence are only delays and the
  // rise.
  if (BlockerAnimator* blocker = Blocker()) blocker->Set(true, false);
  PublishStart();
  auto show = std::make_shared<Show>();
  show->id = SequenceIdPrefix() + view.GetSceneObject()->Name();
  show->card = view.myCard;
  show->view = &view;
  show->face = view.GetCardFaceGO();
  show->dummy = dummy;
  platform::Sequence sequence = CardSequence(show);
  // Listed before it plays, so that Forget finds it on completion and a release can reach it.
  runningCardAnimations.push_back(sequence);
  sequence.Play();
}

platform::Sequence EventCardAnimator::CardSequence(const std::shared_ptr<Show>& show) {
  platform::Sequence sequence = platform::CreateSequence();
  sequence.SetId(show->id);
  sequence.AppendInterval(smallDelay);

  // The face rises to its place over the board, its container to the middle of the layer.
  std::vector<platform::Tween> rising;
  if (platform::SceneObject* face = show->face.Get()) {
    rising.push_back(platform::ScaleTo(face->GetTransform(), cardFaceGrowSize, cardFaceGrowDuration));
    rising.push_back(platform::LocalMoveTo(face->GetTransform(), GetCardFaceDestination(), cardFaceGrowDuration));
  }
  if (platform::SceneObject* dummy = show->dummy.Get()) {
    rising.push_back(platform::LocalMoveTo(dummy->GetTransform(), {}, cardFaceGrowDuration));
  }
  platform::Sequence rise = platform::CreateSequence();
  rise.AppendInterval(smallDelay);
  // With nothing left to move, a pause of the same length keeps the timing of the later steps.
  if (rising.empty()) rise.AppendInterval(cardFaceGrowDuration);
  for (std::size_t i = 0; i < rising.size(); ++i) {
    // The first tween follows the delay and the others join it, so they all start together,
    // whichever objects exist.
    if (i == 0) {
      rise.Append(rising[i]);
    } else {
      rise.Join(rising[i]);
    }
  }
  sequence.Append(rise);

  sequence.AppendCallback([this, show] {
    if (BlockerAnimator* blocker = Blocker()) blocker->SetAnimated(true, kBlockerFade);
    PublishObjectStart(show->card);
  });

  // The rest waits for a screen of the card's mode when one is due, and plays on when it is done.
  std::function<void()> resume = [this, show, alive = alive_.Watch()] {
    if (!platform::IsAlive(alive)) return;
    // Built only now, so it acts on the objects that still exist when the screen closes.
    platform::Sequence second = SecondPart(show);
    runningCardAnimations.push_back(second);
    second.Play();
  };
  // The opener is asked for while the sequence is being built, not when the rise ends.
  if (ScreenOpener open = ScreenBeforeObject(show->card)) {
    // The sequence ends here; the screen's call back plays the rest.
    sequence.AppendCallback([open = std::move(open), resume = std::move(resume)] { open(resume); });
  } else {
    show->second = SecondPart(show);
    sequence.Append(show->second);
  }
  sequence.OnComplete([this, sequence] { Forget(sequence); });
  // Held until Animate plays it, after it has been listed.
  sequence.Pause();
  return sequence;
}

platform::Sequence EventCardAnimator::SecondPart(const std::shared_ptr<Show>& show) {
  platform::Sequence second = platform::CreateSequence();
  second.SetId(show->id + "_second_part");
  // An empty sequence stands for no object to animate, and the show goes straight on to the fade.
  if (platform::Sequence object = ObjectSequence(show)) second.Append(object);
  second.AppendInterval(smallDelay);
  second.AppendCallback([this] {
    if (BlockerAnimator* blocker = Blocker()) blocker->SetAnimated(false, kBlockerFade);
  });
  platform::Sequence fade = platform::CreateSequence();
  fade.AppendInterval(smallDelay);
  if (platform::CanvasGroup* group = GroupOf(show->face.Get())) {
    fade.Append(platform::FadeTo(*group, 0.0f, cardFaceFadeDuration));
  } else {
    // Without a face or its canvas group, the wait lasts as long as the fade would have.
    fade.AppendInterval(cardFaceFadeDuration);
  }
  second.Append(fade);
  second.AppendInterval(smallDelay);
  second.OnComplete([this, show, second] {
    // Matters when a screen came between; a second part nested in the first sequence was never
    // listed, and the erase then finds nothing.
    Forget(second);
    Finish(*show);
  });
  second.Pause();
  return second;
}

platform::Sequence EventCardAnimator::ObjectSequence(const std::shared_ptr<Show>& show) {
  EventCardView* view = show->view.Get();
  platform::SceneObject* object = view ? ObjectToAnimate(*view) : nullptr;
  if (!object) return {};
  platform::Transform& t = object->GetTransform();
  platform::Sequence sequence = platform::CreateSequence();
  // The growth starts at smallDelay and lasts objectGrowDuration, so the flight begins just as it
  // ends. With a delay of 0.1 and a growth of 0.5, for example, both meet at 0.6.
  const float flight = objectGrowDuration + smallDelay;
  sequence.Insert(smallDelay, platform::ScaleTo(t, growScale, objectGrowDuration));
  sequence.Insert(flight, platform::ScaleTo(t, shrinkScale, objectMoveDuration));
  // The destination is read once, here; a slot that moves later is not followed.
  sequence.Insert(flight, platform::MoveTo(t, GetObjectDestination(*view), objectMoveDuration));
  if (object->GetComponent<platform::Image>()) {
    if (platform::CanvasGroup* group = GroupOf(object)) {
      sequence.Insert(objectFadeDuration, platform::FadeTo(*group, 0.0f, objectFadeDuration));
    }
  }
  // Counted from the start of the flight, so the event comes objectFadeDuration after the object
  // sets off.
  sequence.InsertCallback(flight + objectFadeDuration, [this, show] { PublishObjectEnd(show->card); });
  return sequence;
}

void EventCardAnimator::Finish(Show& show) {
  if (show.finished) return;
  show.finished = true;
  if (platform::SceneObject* face = show.face.Get()) {
    // Hidden first, so the face is off the screen whenever the destruction takes effect.
    face->SetActive(false);
    platform::SceneObject::Destroy(face);
  }
  if (SolitaireBoardView* view = myBoardView()) view->RemoveDummyContainer(show.dummy.Get());
  if (BlockerAnimator* blocker = Blocker()) blocker->Set(false, false);
  // Published last, when the face and dummy are dealt with and the blocker is down, so listeners
  // find the board free.
  PublishFinish(show.card);
}

}  // namespace Quenfold::BoardV2::Animations
