/*
 * Checks how commands named on a command line are matched with those registered over the event
 * bus, and when they run. Tests parse arguments into requests, publish registrations and the
 * message that loading has finished, then compare the tags the commands pushed into one list.
 * Nothing runs before the load. After it a registration runs its command at once, unless a
 * triggering message was set: then the command waits for the frame after that message.
 */
#include "core/app/debug_command_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/game_event.h"
#include "core/modules/qf_module_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using Strings = std::vector<std::string>;

class DebugCommandLineTest : public CoreTest {
 protected:
  // Call this before registering: the line learns of commands from bus messages. A second call
  // replaces the line, so a reference from the first one is no longer valid.
  DebugCommandLine& Line(const Strings& arguments) {
    std::vector<DebugCommandLine::Request> requests;
    for (const std::string& argument : arguments) requests.push_back(DebugCommandLine::Parse(argument));
    line = std::make_unique<DebugCommandLine>(std::move(requests), EventBus::Instance());
    return *line;
  }
  // The command pushes its tag, not its path, so two registrations under one path can be told
  // apart.
  void Register(const std::string& path, const std::string& tag) {
    EventBus::Instance().Publish(DebugChannel::AddDebugFunction(path, [this, tag] { ran.push_back(tag); }));
  }
  void RegisterWithParam(const std::string& path, const std::string& defaultValue) {
    DebugChannel::AddDebugFunctionWithParam command;
    command.name = path;
    command.defaultParamvalue = defaultValue;
    command.functionWithParam = [this, path](const std::string& text) { ran.push_back(path + "(" + text + ")"); };
    EventBus::Instance().Publish(command);
  }
  void Loaded() { EventBus::Instance().Publish(QFModuleChannel::ModulesLoadFinished()); }

  std::unique_ptr<DebugCommandLine> line;
  Strings ran;
};

TEST_F(DebugCommandLineTest, PathsAreComparedWithoutEmptySectionsAndTextFollowsTheEqualsSign) {
  struct Case {
    const char* argument;
    const char* path;
    // No value means there was no equals sign; an empty text means there was one with nothing
    // after it.
    std::optional<std::string> param;
  };
  const Case cases[] = {{"Game/AutoPlay/ON", "Game/AutoPlay/ON", std::nullopt},
                        {"/Game//AutoPlay/ON/", "Game/AutoPlay/ON", std::nullopt},
                        {"Orlun Seed/Set forced orlun seed=42", "Orlun Seed/Set forced orlun seed", "42"},
                        {"Scores/Score +manual=", "Scores/Score +manual", ""},
                        {"//", "", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    DebugCommandLine::Request request = DebugCommandLine::Parse(c.argument);
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.param, c.param);
  }
}

TEST_F(DebugCommandLineTest, CommandsRunOnceLoadedAndThoseRegisteredLaterAsTheyArrive) {
  Line({"Early", "Late"});
  Register("Early", "early");
  Register("Other", "other");
  EXPECT_TRUE(ran.empty());  // nothing before the modules have loaded
  Loaded();
  EXPECT_EQ(ran, (Strings{"early"}));
  // A request stays in this list until a command for it has run, so it empties once "Late" is
  // registered.
  EXPECT_EQ(line->NeverRun(), (Strings{"Late"}));
  Register("Late", "late");
  EXPECT_EQ(ran, (Strings{"early", "late"}));
  EXPECT_TRUE(line->NeverRun().empty());
}

// A game screen registers its commands again for every round; the command acts on each.
TEST_F(DebugCommandLineTest, ACommandRegisteredAgainRunsAgainAndTheLatestRegistrationWins) {
  Line({"Game/AutoPlay/ON", "Game/Speed"});
  Register("Game/AutoPlay/ON", "first");
  Register("Game/Pause", "pause");
  Register("Game/Speed", "speed");
  Register("Game/AutoPlay/ON", "second");
  Register("Game/Speed", "faster");
  Loaded();
  EXPECT_EQ(ran, (Strings{"second", "faster"}));
  // The doubled slash is dropped on the registering side too, so this meets the request for
  // "Game/AutoPlay/ON".
  Register("Game//AutoPlay/ON", "next round");
  EXPECT_EQ(ran, (Strings{"second", "faster", "next round"}));
  EXPECT_TRUE(line->IsRegistered("Game/Pause"));
  // "Game" only holds commands; a section is not itself a registered command.
  EXPECT_FALSE(line->IsRegistered("Game"));
}

TEST_F(DebugCommandLineTest, ACommandWithTextGetsTheGivenTextOrItsDefault) {
  // "Seed" carries its own text, which wins over the default "-1"; "Score" has none and gets its
  // default "100".
  Line({"Seed=7", "Score"});
  RegisterWithParam("Seed", "-1");
  RegisterWithParam("Score", "100");
  Loaded();
  EXPECT_EQ(ran, (Strings{"Seed(7)", "Score(100)"}));
}

// A registration again replaces all of the earlier one, whichever kind either was.
TEST_F(DebugCommandLineTest, ARegistrationAgainReplacesTheCommandItsTextAndItsDefault) {
  struct Case {
    const char* name;
    bool firstWithText;
    bool againWithText;
    const char* argument;
    const char* runs;
  };
  const Case cases[] = {
      {"plain over plain", false, false, "S/C", "new"},
      {"text over plain", false, true, "S/C", "new(new default)"},
      {"plain over text", true, false, "S/C", "new"},
      {"text over text", true, true, "S/C", "new(new default)"},
      {"text over text, text given", true, true, "S/C=x", "new(x)"},
  };
  const auto registerAs = [this](bool withText, const std::string& tag) {
    if (!withText) {
      Register("S/C", tag);
      return;
    }
    DebugChannel::AddDebugFunctionWithParam command;
    command.name = "S/C";
    // The default is built from the tag so that a leftover shows: if only the function were
    // replaced, the text over text case would run as "new(old default)".
    command.defaultParamvalue = tag + " default";
    command.functionWithParam = [this, tag](const std::string& text) { ran.push_back(tag + "(" + text + ")"); };
    EventBus::Instance().Publish(command);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    // A fresh line for each case forgets the registrations of the case before.
    Line({c.argument});
    registerAs(c.firstWithText, "old");
    registerAs(c.againWithText, "new");
    Loaded();
    EXPECT_EQ(ran, (Strings{c.runs}));
  }
}

TEST_F(DebugCommandLineTest, AFailingCommandIsLoggedAndTheOthersStillRun) {
  Line({"Broken", "Fine"});
  // The failing command is both requested and registered first, so "fine" in the list proves that
  // the run went on after the throw.
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Broken", [] { throw std::runtime_error("boom"); }));
  Register("Fine", "fine");
  Loaded();
  EXPECT_EQ(ran, (Strings{"fine"}));
  EXPECT_TRUE(logs.Contains("Debug command \"Broken\" failed: boom"));
}

TEST_F(DebugCommandLineTest, ACommandThatRegistersOthersWhileRunningDoesNotDisturbTheRun) {
  Line({"Opener", "Opened"});
  EventBus::Instance().Publish(DebugChannel::AddDebugFunction("Opener", [this] {
    ran.push_back("opener");
    // Twenty registrations in the middle of the run make the set of known commands grow while it
    // is in use, which would upset a loop holding iterators or references into storage that moves.
    // "Opened" is requested too and must run exactly once.
    for (int i = 0; i < 20; ++i) Register("Filler " + std::to_string(i), "filler");
    Register("Opened", "opened");
  }));
  Loaded();
  EXPECT_EQ(ran, (Strings{"opener", "opened"}));
}

// A command that acts on a running round runs again at every round start, once the frame's other
// listeners have set the round up.
TEST_F(DebugCommandLineTest, CommandsRunAgainOneFrameAfterEachTriggeringMessage) {
  struct RoundStarted : GameEvent {};
  Line({"Game/AutoPlay/ON", "Missing"});
  line->RunAgainAfter<RoundStarted>();
  Register("Game/AutoPlay/ON", "on");
  EventBus::Instance().Publish(RoundStarted());
  Step();
  EXPECT_TRUE(ran.empty());  // not before the modules have loaded
  Loaded();
  EventBus::Instance().Publish(RoundStarted());
  // This single "on" comes from the load; the round start just published has only scheduled the
  // second run, which the next step brings.
  EXPECT_EQ(ran, (Strings{"on"}));
  Step();
  EXPECT_EQ(ran, (Strings{"on", "on"}));
  EventBus::Instance().Publish(RoundStarted());
  line.reset();  // gone before the next frame: nothing runs
  Step();
  EXPECT_EQ(ran, (Strings{"on", "on"}));
}

// A game screen registers its commands before its round starts: with a round start to wait for,
// they run once a round, when the round is there, not also when they are registered.
TEST_F(DebugCommandLineTest, WithARunAgainMessageCommandsRegisteredAfterTheLoadWaitForIt) {
  struct RoundStarted : GameEvent {};
  Line({"Game/AutoPlay/ON"});
  line->RunAgainAfter<RoundStarted>();
  Loaded();
  for (const std::string round : {"first", "second"}) {
    SCOPED_TRACE(round);
    ran.clear();
    Register("Game/AutoPlay/ON", round);
    // The step shows that the registration has not merely been put off by a frame: without the
    // round start it does not run at all.
    Step();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(line->IsRegistered("Game/AutoPlay/ON"));
    EventBus::Instance().Publish(RoundStarted());
    Step();
    EXPECT_EQ(ran, (Strings{round}));
  }
}

// A path that matches nothing names what the deepest section it reached holds.
TEST_F(DebugCommandLineTest, APathThatMatchesNothingListsTheDeepestSectionItReached) {
  struct Case {
    const char* path;
    const char* section;
    Strings entries;
  };
  // Entries reach one level below the section and come sorted, so OFF stands before ON though it
  // was registered later. A section ends in a slash and is listed once however many commands it
  // holds: "Game/AutoPlay/" covers two. "Nowhere" matches no first section, so the answer is the
  // root, with an empty path.
  const Case cases[] = {
      {"Game/AutoPlay/MAYBE", "Game/AutoPlay", {"Game/AutoPlay/OFF", "Game/AutoPlay/ON"}},
      {"Game/Nothing/Else", "Game", {"Game/AutoPlay/", "Game/Win game"}},
      {"Nowhere", "", {"Game/", "Magic/"}},
  };
  Line({"Game/AutoPlay/MAYBE"});
  Register("Game/AutoPlay/ON", "on");
  Register("Game/AutoPlay/OFF", "off");
  Register("Game/Win game", "win");
  RegisterWithParam("Magic/Magic +input", "7");
  Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const DebugCommandLine::Section section = line->DeepestSection(c.path);
    EXPECT_EQ(section.path, c.section);
    EXPECT_EQ(section.entries, c.entries);
  }
  EXPECT_FALSE(line->IsRegistered("Game/AutoPlay/MAYBE"));
  EXPECT_EQ(line->NeverRun(), (Strings{"Game/AutoPlay/MAYBE"}));
}

}  // namespace
}  // namespace Quenfold
