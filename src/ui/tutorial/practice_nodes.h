#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

class FtueQFModule;
class IEndGameResult;
class IFtueStorage;
class TournamentManager;


// The practice round before the first tournament: its screen comes up only while the main tutorial
// is unfinished, and reaching it starts the practice match. Behaves like the tournament round screen
// otherwise, with the tutorial's end-of-round rules.
class PracticeGameNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "PracticeGameScreen";

  PracticeGameNode();
  ~PracticeGameNode() override;

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Resume(const std::any& args) override;
  std::string GetFeatureSlug() override { return "practice_game"; }

  TournamentManager* tm = nullptr;
  IFtueStorage* sm = nullptr;
  FtueQFModule* ftueModule = nullptr;

 private:
  void AtRoundEnd(const std::shared_ptr<IEndGameResult>& result);
  void PayOutUserAtPracticeEnd();
  bool SecondTutorialOn() const;
};

// The screen after the practice round; "DummyPrefab" when the tutorial was already done as the
// round stopped, so the reward screen shows only once.
class AfterPracticeNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "AfterPracticeScreen";

  AfterPracticeNode();
  ~AfterPracticeNode() override;

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override { lastGameResult.reset(); }
  std::string GetFeatureSlug() override { return "AfterPracticeGame"; }

  TournamentManager* tm = nullptr;
  std::shared_ptr<IEndGameResult> lastGameResult;
  FtueQFModule* ftueModule = nullptr;
  IFtueStorage* ftueManager = nullptr;
  bool rewardAlreadyReceived = false;
};

// The practice match's start screen: while no tournament runs, its attach starts the practice
// match and shows "DummyTournamentStart", an empty modal that closes itself. No flow queues it.
class PracticeTournamentStartScreenNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "PracticeTournamentStartScreen";
  static constexpr const char* kFeatureSlug = "TreeModal";
  static constexpr const char* kModalResource = "DummyTournamentStart";
  static constexpr const char* missingManagerLine = "PracticeTournamentStartScreenNode does not have tournamentManager";

  PracticeTournamentStartScreenNode();
  ~PracticeTournamentStartScreenNode() override;

  // Without a tournament manager there is nothing to hold it back: its attach reports the gap.
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  TournamentManager* tm = nullptr;
};

}  // namespace Quenfold
