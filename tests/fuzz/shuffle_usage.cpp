// The deal usage report's stored round record read from the settings at start, then the server's
// replies to its reports, each as the socket acknowledgement the connection reads: loading never
// fails, a record it keeps is of the current version with only known modifiers and writes back to
// itself, a record it cannot read is dropped from the settings, and whatever the replies hold,
// only an acknowledged report moves the stored last answer (a start to "", a finish to "event").
//
// Input: the stored record, then NUL-separated replies; rounds are played while replies last, each
// a start report and a finish report answered in turn. The first round continues the stored one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "fuzz/fuzz_support.h"
#include "net/connection/socket_answer.h"
#include "round/deals/shuffle_id_usage_manager.h"
#include "round/game_channel.h"
#include "round/shuffle_modifiers.h"
#include "support/fake_end_game_result.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace {

using namespace QuenfoldFuzz;
using Manager = Quenfold::ShuffleIDUsageManager;
using Quenfold::QFPlayerPrefs;

constexpr std::size_t kMostReplies = 16;

void Fresh() {
  QFPlayerPrefs::ResetForTests();
  Quenfold::KeyValueSettings::ResetForTests();
  Quenfold::EventBus::ResetForTests();
}

class Round : public Quenfold::ITournament {
 public:
  Quenfold::ShuffleModel GetCurrentShuffle() const override { return shuffle; }
  bool CurrentRoundIsContinue() const override { return continued; }
  Quenfold::ShuffleModel shuffle{1234, Quenfold::ShuffleModel::ShuffleType::EasyNo4K};
  bool continued = true;
};

class Tournaments : public Quenfold::BaseTournamentManager {
 public:
  explicit Tournaments(Quenfold::ITournament* model) { tournamentModel = model; }
};

void CheckKept(const std::optional<Manager::RoundData>& kept) {
  if (!kept) return;
  Check(kept->version == Manager::RoundData::currentVersion, "a kept record is of the current version");
  for (Quenfold::ShuffleModifiers modifier : kept->shuffleModifiers) {
    const int value = static_cast<int>(modifier);
    Check(value >= 0 && value <= static_cast<int>(Quenfold::ShuffleModifiers::FoundationUndoEnabled),
          "a kept record holds only known modifiers");
  }
  const std::string written = kept->ToString();
  const Manager::RoundData again = Manager::RoundData::Parse(written);
  Check(again.ToString() == written, "a kept record writes back to itself");
}

// A reply as the connection manager reads the acknowledgement's arguments; text that is no JSON
// never reaches it, so it counts as an attempt that got no answer.
Quenfold::SocketAnswer Read(const std::string& reply) {
  nlohmann::json args = nlohmann::json::parse(reply, nullptr, false);
  if (args.is_discarded()) {
    Quenfold::SocketAnswer none;
    none.missing = true;
    return none;
  }
  return Quenfold::ReadSocketAnswer(args);
}

std::optional<std::string> LastAnswer() {
  if (!QFPlayerPrefs::HasKey(Manager::lastServerResponseEventParameterPPKey)) return std::nullopt;
  return QFPlayerPrefs::GetPref(Manager::lastServerResponseEventParameterPPKey, std::string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  Fresh();
  std::vector<std::string> parts = Parts(Text(data, size));
  const std::string stored = parts.front();
  std::vector<std::string> replies(parts.begin() + 1, parts.end());
  if (replies.size() > kMostReplies) replies.resize(kMostReplies);

  QFPlayerPrefs::SetPref(Manager::roundDataPPKey, stored);
  // A run that has reported before, so the first round is reported too.
  if (!replies.empty()) QFPlayerPrefs::SetPref(Manager::firstGameAfterUpdatePPKey, false);
  {
    Round round;
    Tournaments tournaments(&round);
    Quenfold::EventBus::Instance().Publish(
        std::make_shared<Quenfold::StickyChannel::ProviderRequestAsync<Quenfold::BaseTournamentManager>>(&tournaments));
    std::vector<Manager::Done> waiting;
    Manager manager([&waiting](const std::string&, auto, Manager::Done done) { waiting.push_back(std::move(done)); });
    CheckKept(manager.CurrentRoundData());
    if (!manager.CurrentRoundData() && !stored.empty()) {
      Check(QFPlayerPrefs::GetPref(Manager::roundDataPPKey, std::string()).empty(),
            "a record not kept is dropped from the settings");
    }

    // Answers the report just sent with the next reply.
    std::size_t next = 0;
    auto answer = [&](const char* expected) {
      Check(waiting.size() == 1, "every report waits for one answer");
      Manager::Done done = std::move(waiting.front());
      waiting.clear();
      const std::optional<std::string> before = LastAnswer();
      const Quenfold::SocketAnswer reply = Read(replies[next++]);
      const bool acknowledged = !reply.missing && reply.Succeeded();
      (void)Manager::ReplyMessage(reply.body);
      done(acknowledged, reply.body);
      if (acknowledged) {
        Check(LastAnswer() == std::optional<std::string>(expected), "an acknowledged report is the stored last answer");
      } else {
        Check(LastAnswer() == before, "a failed report changes nothing");
      }
    };
    while (next < replies.size()) {
      Quenfold::GameChannel::StartGame start({}, nullptr, nullptr, nullptr);
      Quenfold::EventBus::Instance().Publish(start);
      round.continued = false;
      if (!waiting.empty()) answer("");
      if (next >= replies.size()) break;
      Quenfold::EventBus::Instance().Publish(
          Quenfold::GameChannel::BeforeStopGame(std::make_shared<Quenfold::FakeEndGameResult>(Quenfold::ResultType::Won)));
      if (!waiting.empty()) answer("event");
      Check(QFPlayerPrefs::GetPref(Manager::roundDataPPKey, std::string()).empty(), "a finished round's record is dropped");
    }
  }
  Fresh();
  return 0;
}
