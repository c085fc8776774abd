/*
 * Checks which clips a board's sound player asks for as moves, refusals and scores come in. A
 * hand-made payload gets the player's listeners, its outcome callbacks are fired, and the clips
 * are read back from the recorded audio requests. Scores take another path, the board's own bus,
 * while the start and end of the round come over the master bus. A draw sounds only between those
 * two and on a dealt board, so the tests start a round before they expect a clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_v2_channel.h"
#include "round/board/round_board_fixture.h"
#include "round/game_channel.h"
#include "services/sound/board_sound_player.h"
#include "services/sound/sound_fixture.h"
#include "services/sound/sound_player.h"

namespace Quenfold {
namespace {

using BoardV2::Card;
using BoardV2::CardPtr;
using BoardV2::MovePayload;
using BoardV2::Pile;
using BoardV2::PilePtr;
using Type = MovePayload::Type;
using BoardSoundSource = MovePayload::Source;

// The game's sound player with its manager, a dealt board bound to the board sound player, and
// payloads made by hand and told their outcome as the board tells them.
class BoardSoundTest : public SoundTest {
 protected:
  BoardSoundTest() {
    // Registered by address, so a value overwritten later on `rules` is the one the sound code
    // reads.
    modules.Add(&rules);
    StartManager();
    platform::SceneObject* object = platform::SceneObject::Create("SoundPlayer");
    object->AddComponent<Sound::SoundPlayer>();
    // Two frames: the game's sound player starts in the first and finds the manager in the next.
    Step(2);
    board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
    board->player = &user;
    board->boardController->boardState->AddCards(board->CreateCards(), Pile::Type::Initial, nullptr);
    user.isLocalPlayer = true;
    // A draw is silent on a board that is not dealt, so the tests need this phase from the start.
    board->SetPhase(RoundPhases::Dealt(board->Phase()));
  }
  void TearDown() override {
    board->Release();
    SoundTest::TearDown();
  }

  // The player is stored under its base type and handed back as the type asked for, so it lives
  // until the end of the test. A second call leaves the first player listening: both then answer
  // the same events.
  template <class Player = BoardV2::Sound::SoundPlayer>
  Player& MakePlayer() {
    players.push_back(std::make_unique<Player>(board.get()));
    return static_cast<Player&>(*players.back());
  }
  void StartRound() { EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr)); }
  CardPtr AnyCard() { return board->boardController->boardState->GetAllCards().front(); }
  PilePtr PileOf(Pile::Type type) { return board->boardController->boardState->GetPile(type, 0); }

  // The piles have no useful default and must be given. The rest describes an accepted move of a
  // face-up card without delay, so a row spells out just what differs.
  struct Move {
    BoardSoundSource source;
    Type type;
    Pile::Type from, to;
    bool valid = true;
    Card::Face face = Card::Face::Up;
    float delay = 0.0f;
  };
  // Tells the sound player the move's outcome as the board tells it.
  void Tell(BoardV2::Sound::SoundPlayer& sounds, const Move& m) {
    MovePayload payload;
    payload.moveCardSource = m.source;
    payload.moveCardType = m.type;
    payload.source = PileOf(m.from);
    payload.destination = PileOf(m.to);
    payload.isValid = m.valid;
    payload.animationStartDelay = m.delay;
    CardPtr card = AnyCard();
    // Each call takes the same front card, so the face is set every time; a face-down row would
    // otherwise leak into the next one.
    card->face = m.face;
    payload.cards = {card};
    // The listeners must be on the payload before its outcome is told, or the callbacks would
    // reach nobody.
    sounds.AttachListeners(payload);
    if (m.valid) {
      payload.TriggerValidCallback();
    } else {
      payload.TriggerInvalidCallback();
    }
    payload.TriggerAnimationFinishedCallback();
  }
  // The clips the move plays, the throttle's window and the start delays included.
  std::vector<std::string> Sounds(BoardV2::Sound::SoundPlayer& sounds, const Move& m) {
    // Played() goes back to the start of the test, so this count cuts off the clips of earlier
    // moves.
    const std::size_t before = Played().size();
    Tell(sounds, m);
    // Twenty frames are a third of a second, longer than the 0.2 s throttle, so one move's sound
    // can't swallow the next one's.
    Step(20);
    const std::vector<std::string> all = Played();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  void Score(Player* who, std::int64_t from, std::int64_t to) {
    // The event takes the new score first and the old one second, the reverse of this helper's
    // parameters.
    board->myBus->Publish(BoardV2Channel::ScoreUpdateEvent(to, from, who, nullptr, false));
    Step();
  }

  BoardTest::TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  BoardTest::FakeGame game;
  std::unique_ptr<BoardV2::SolitaireBoardModel> board;
  // Declared after the board and so destroyed before it: each player was made with a raw pointer
  // to that board.
  std::vector<std::unique_ptr<BoardV2::Sound::SoundPlayer>> players;
  Player user, opponent;
};

TEST_F(BoardSoundTest, EachMoveSoundsByItsSourceTypeAndPiles) {
  auto& sounds = MakePlayer();
  StartRound();
  using P = Pile::Type;
  struct Case {
    const char* what;
    Move move;
    std::vector<std::string> clips;
  };
  // The source alone does not decide the clip: Undo sounds for a deck reset but not for a pile
  // move, and PlayerInput is silent for a card turn, a refused drag or a refused tap on a
  // face-down card. Magic onto a foundation gives two clips, in this order.
  const std::vector<Case> cases = {
      {"hint onto a foundation", {BoardSoundSource::Hint, Type::CardTap, P::Tableau, P::Foundation}, {"hint"}},
      {"deck reset", {BoardSoundSource::Controller, Type::DrawDeckReset, P::DeckDiscard, P::DeckDraw}, {"shuffle_cards"}},
      {"deck reset undone", {BoardSoundSource::Undo, Type::DrawDeckReset, P::DeckDraw, P::DeckDiscard}, {"shuffle_cards"}},
      {"other controller move", {BoardSoundSource::Controller, Type::CardTap, P::DeckDraw, P::DeckDiscard}, {}},
      {"undo", {BoardSoundSource::PlayerInput, Type::Undo, P::Tableau, P::Tableau}, {"undo"}},
      {"a move undone", {BoardSoundSource::Undo, Type::PileToPile, P::Foundation, P::Tableau}, {}},
      {"card turn", {BoardSoundSource::PlayerInput, Type::FaceUp, P::Tableau, P::Tableau}, {}},
      {"draw", {BoardSoundSource::PlayerInput, Type::CardTap, P::DeckDraw, P::DeckDiscard}, {"draw_card"}},
      {"automatic end", {BoardSoundSource::AutoEnd, Type::PileToPile, P::Tableau, P::Foundation}, {"place_card"}},
      {"magic", {BoardSoundSource::PlayerInput, Type::Magic, P::Tableau, P::Foundation}, {"place_card", "magic"}},
      {"refused tap", {BoardSoundSource::PlayerInput, Type::CardTap, P::Tableau, P::Tableau, false}, {"wrong_card_move"}},
      {"refused tap on a face-down card",
       {BoardSoundSource::PlayerInput, Type::CardTap, P::Tableau, P::Tableau, false, Card::Face::Down},
       {}},
      {"refused drag", {BoardSoundSource::PlayerInput, Type::DragEnd, P::Tableau, P::Tableau, false}, {}},
      {"the deal", {BoardSoundSource::Dealer, Type::CardTap, P::Initial, P::Tableau}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sounds(sounds, c.move), c.clips) << c.what;

  // The card sounds as its animation starts.
  const std::size_t before = Played().size();
  // Tell is used here without the wait inside Sounds. The 0.25 s delay is 15 frames: after 12
  // nothing has played, after 18 there is one clip.
  Tell(sounds, {BoardSoundSource::AutoEnd, Type::PileToPile, P::Tableau, P::Foundation, true, Card::Face::Up, 0.25f});
  Step(12);
  EXPECT_EQ(Played().size(), before);
  Step(6);
  EXPECT_EQ(Played().size(), before + 1);
}

TEST_F(BoardSoundTest, RefusedTapsAreThrottledAndSilentOnFoundationsThatKeepTheirCards) {
  auto& sounds = MakePlayer();
  StartRound();
  // Both refusals fall in the same frame, so the second lands inside the throttle window that the
  // first one opened.
  MovePayload first, second;
  for (MovePayload* p : {&first, &second}) {
    p->moveCardSource = BoardSoundSource::PlayerInput;
    p->moveCardType = Type::CardTap;
    p->isValid = false;
    p->cards = {AnyCard()};
    p->cards.front()->face = Card::Face::Up;
    sounds.AttachListeners(*p);
    p->TriggerInvalidCallback();
  }
  Step(20);
  EXPECT_EQ(Played(), std::vector<std::string>{"wrong_card_move"});

  // A foundation that keeps its cards refuses taps on them without a sound.
  using P = Pile::Type;
  const Move fromFoundation{BoardSoundSource::PlayerInput, Type::CardTap, P::Foundation, P::Tableau, false};
  rules.one_way_foundations.OverwriteValue("true");
  // Sounds waits out the throttle after each move, so the silence here comes from the rule, and
  // the next refusal is free to sound.
  EXPECT_TRUE(Sounds(sounds, fromFoundation).empty());
  rules.one_way_foundations.OverwriteValue("false");
  EXPECT_EQ(Sounds(sounds, fromFoundation), std::vector<std::string>{"wrong_card_move"});
}

TEST_F(BoardSoundTest, ScoresSoundForEveryBoardAndNothingOutsideTheRound) {
  auto& sounds = MakePlayer();
  auto& opponentSounds = MakePlayer<BoardV2::Sound::OpponentSoundPlayer>();
  using P = Pile::Type;
  const Move draw{BoardSoundSource::PlayerInput, Type::CardTap, P::DeckDraw, P::DeckDiscard};
  EXPECT_TRUE(Sounds(sounds, draw).empty());  // before the round starts
  StartRound();
  EXPECT_TRUE(Sounds(opponentSounds, draw).empty());
  // From 120 to 100 loses points, and so does 100 to 100: a score that does not rise counts as a
  // loss. The opponent's drop from 100 to 90 still gives "opponent_score_point", not a losing
  // clip.
  Score(&user, 120, 100);
  Score(&user, 100, 100);
  Score(&user, 100, 130);
  Score(&opponent, 100, 90);
  // Both players hear every score of the board's bus.
  EXPECT_EQ(Played(), (std::vector<std::string>{"lose_point", "lose_point", "lose_point", "lose_point",
                                                "score_point", "score_point", "opponent_score_point",
                                                "opponent_score_point"}));
  EventBus::Instance().Publish(GameChannel::BeforeStopGame{});
  EXPECT_TRUE(Sounds(sounds, draw).empty());
  // This score comes after the stop; the count of 8 at the end shows that neither player answered
  // it.
  Score(&user, 100, 130);
  board->SetPhase(RoundPhase::NotDealt);
  StartRound();
  EXPECT_TRUE(Sounds(sounds, draw).empty());  // the deal is not done yet
  EXPECT_EQ(Played().size(), 8u);
}

}  // namespace
}  // namespace Quenfold
