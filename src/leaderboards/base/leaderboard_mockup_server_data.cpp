/*
 * Turns constant JSON texts into finished request results, so that code handling a ranks reply can
 * run without a server. The plain scenario methods hand one constant to GetResponse, which adds a
 * successful status; GetErrorResponse builds its failure itself. Two methods depend on shared
 * static state: GetHOFData picks a text by two flags, and SDR1LandmarksData advances a counter and
 * fills in a template, so its reply changes from call to call. In each text the place of the isMe
 * row, its oldRank and its oldPoints decide which branch of ProcessRanksForAnimations is taken.
 */
#include "leaderboards/base/leaderboard_mockup_server_data.h"

#include <iterator>

namespace Quenfold::Leaderboard::Testing {

namespace {

// Rows carry no social id ("0") and country "0"; versions mostly come as numeric text, as the
// server sends them.
const char* const onePlayer_NotMe_Response = R"json({"status":200,"data":{"players":[{"rank":1,"points":1,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"}],"version_payload":{"reset_at":"502644","version":"16"}},"execution_time":0.008})json";
// oldRank 0 means no earlier rank is known, so the row starts and ends its animation with the same
// values. Both old fields are 0, yet the row survives the duplicate check because it is the only
// user row.
const char* const onePlayer_IsMe_Response = R"json({"status":200,"data":{"players":[{"rank":1,"points":1,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":0,"oldPoints":0,"ldbid":"ldb-me"}],"version_payload":{"reset_at":"502644","version":"16"}},"execution_time":0.008})json";
// Smallest rank-up: the user goes from 2 to 1 with one row below. In the three-row window the user
// starts in slot 1 and ends in slot 0, while Player 2 goes from 0 to 1.
const char* const twoPlayer_MoveToFirst_Response = R"json({"status":200,"data":{"players":[{"rank":1,"points":2,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":2,"oldPoints":1,"ldbid":"ldb-me"},{"rank":2,"points":1,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"}],"version_payload":{"reset_at":"502644","version":"16"}},"execution_time":0.008})json";
// Like the text before, but the user starts from 0 points. An oldPoints of 0 together with oldRank
// 2 still counts as old data, since the parser treats a row as lacking it only when both are 0.
const char* const twoPlayer_MoveToFirstFromZero_Response = R"json({"status":200,"data":{"players":[{"rank":1,"points":1,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":2,"oldPoints":0,"ldbid":"ldb-me"},{"rank":2,"points":0,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"}],"version_payload":{"reset_at":"502644","version":"16"}},"execution_time":0.008})json";
// oldRank 10 lies far beyond the three rows listed. The user still starts in the last slot of the
// window, 2, and Players 2 and 3 start in slots 0 and 1.
const char* const threePlayer_MoveToFirst_Response = R"json({"status":200,"data":{"players":[{"rank":1,"points":1,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":10,"oldPoints":0,"ldbid":"ldb-me"},{"rank":2,"points":1,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"},{"rank":3,"points":0,"name":"Player 3","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-3"}],"version_payload":{"reset_at":"502644","version":"16"}},"execution_time":0.008})json";
// An empty players array is a valid reply: it gives no rows and an empty window, not an exception.
// The last_version numbers are text here and are read as rank 2, reward 0, points 100 and version
// 15.
const char* const noPlayers_WithLastResult = R"json({"status":200,"data":{"players":[],"version_payload":{"reset_at":"502644","version":"16"},"last_version":{"rank":"2","reward":"0","points":"100","version":"15"}},"execution_time":0.008})json";
// reset_at counts seconds, so 600 is ten minutes. There is no last_version member, so all of its
// values read as 0.
const char* const noPlayers_ResetIn10Minutes = R"json({"status":200,"data":{"players":[],"version_payload":{"reset_at":"600","version":"16"}},"execution_time":0.008})json";
// rank equals oldRank, so nothing moves. With no row below the user, the window fills up from
// above and shows ranks 2, 3 and 4.
const char* const orl4Players_UserInLastPlace = R"json({"status":200,"data":{"players":[{"rank":1,"points":50000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"},{"rank":2,"points":40000,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"},{"rank":3,"points":30000,"name":"Player 3","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-3"},{"rank":4,"points":20000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":4,"oldPoints":0,"ldbid":"ldb-me"}],"version_payload":{"reset_at":"600","version":"80"},"top_player":{"rank":1,"points":50000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"}},"execution_time":0.008})json";
// The user has a neighbour on both sides, so the window shows ranks 3, 4 and 5. Rank and oldRank
// are both 4, so no rows change slots even though the points grew from 0 to 20000.
const char* const orl5Players_UserInFourthPlace = R"json({"status":200,"data":{"players":[{"rank":1,"points":50000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"},{"rank":2,"points":40000,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"},{"rank":3,"points":30000,"name":"Player 3","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-3"},{"rank":4,"points":20000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":4,"oldPoints":0,"ldbid":"ldb-me"},{"rank":5,"points":10000,"name":"Player 5","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-5"}],"version_payload":{"reset_at":"600","version":"80"},"top_player":{"rank":1,"points":50000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"}},"execution_time":0.008})json";
// The user climbs from 5 to 3 but is the last row listed. With nobody below to trade places with,
// the slots stay as they are; only the visible rank and points start from the old values, 5 and 0.
const char* const orl4Players_UserInThirdPlace = R"json({"status":200,"data":{"players":[{"rank":1,"points":50000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"},{"rank":2,"points":40000,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"},{"rank":3,"points":30000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":5,"oldPoints":0,"ldbid":"ldb-me"}],"version_payload":{"reset_at":"600","version":"80"},"top_player":{"rank":1,"points":50000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"}},"execution_time":0.008})json";
// Ranks need not be consecutive: 11 is absent here. The user ends in slot 1 and starts in slot 2,
// and Player 13 does the reverse. With points and rank switched the user starts by showing rank 13
// and 20000 points, otherwise rank 15 and 10000 points.
const char* const orl_rankUp = R"json({"status":200,"data":{"players":[{"rank":10,"points":50000,"name":"Player 10","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-10"},{"rank":12,"points":30000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":15,"oldPoints":10000,"ldbid":"ldb-me"},{"rank":13,"points":20000,"name":"Player 13","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-13"}],"version_payload":{"reset_at":"600","version":"80"},"top_player":{"rank":1,"points":50000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"}},"execution_time":0.008})json";
// The same move with four-digit ranks, for checking that wide numbers are shown properly. The user
// climbs one place, 4002 to 4001, and Player 4002 starts in the user's slot showing rank 4001.
const char* const orl_rankUp_LowRank = R"json({"status":200,"data":{"players":[{"rank":4000,"points":30001,"name":"Player 4000","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4000"},{"rank":4001,"points":30000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":4002,"oldPoints":10000,"ldbid":"ldb-me"},{"rank":4002,"points":20000,"name":"Player 4002","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4002"}],"version_payload":{"reset_at":"600","version":"80"},"top_player":{"rank":1,"points":500000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"}},"execution_time":0.008})json";
// The user reaches the top, so the window can only grow downwards: it holds ranks 1, 2 and 3 and
// leaves Player 4 out. The top_player entry repeats the user's own row.
const char* const orl_rankUp_firstPlace = R"json({"status":200,"data":{"players":[{"rank":1,"points":50000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":5,"oldPoints":5000,"ldbid":"ldb-me"},{"rank":2,"points":40000,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"},{"rank":3,"points":30000,"name":"Player 3","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-3"},{"rank":4,"points":20000,"name":"Player 4","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4"}],"version_payload":{"reset_at":"600","version":"80"},"top_player":{"rank":1,"points":50000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":5,"oldPoints":5000,"ldbid":"ldb-me"}},"execution_time":0.008})json";
// The finished version is 10, well before the current 16, and it carries rank -1 and no reward.
const char* const before_hof_firstPlace_noreset = R"json({"status":200,"data":{"players":[{"rank":1,"points":50000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":1,"oldPoints":50000,"ldbid":"ldb-me"}],"version_payload":{"reset_at":"600","version":"16"},"last_version":{"rank":"-1","reward":"0","points":"0","version":"10"}},"execution_time":0.008})json";
// Here version 15, the one just before the current 16, has finished with the user first and a
// reward of 5.
const char* const before_hof_firstPlace = R"json({"status":200,"data":{"players":[{"rank":1,"points":50000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":1,"oldPoints":50000,"ldbid":"ldb-me"}],"version_payload":{"reset_at":"600","version":"16"},"last_version":{"rank":"1","reward":"5","points":"50000","version":"15"}},"execution_time":0.008})json";
// Same versions as the text above, but the finished one now reports rank -1 and reward 0, so there
// is nothing left to pay out.
const char* const after_hof_firstPlace = R"json({"status":200,"data":{"players":[{"rank":1,"points":50000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":1,"oldPoints":4000,"ldbid":"ldb-me"}],"version_payload":{"reset_at":"600","version":"16"},"last_version":{"rank":"-1","reward":"0","points":"0","version":"15"}},"execution_time":0.008})json";
// oldRank 0 rules out a rank-up whatever the points are. Version 90 is the one that the next text
// reports as finished.
const char* const orlLandmarks4Players_UserInDefault_NoRankUp = R"json({"status":200,"data":{"players":[{"rank":1,"points":60000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":0,"oldPoints":60000,"ldbid":"ldb-me"},{"rank":2,"points":50000,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"},{"rank":3,"points":40000,"name":"Player 3","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-3"},{"rank":4,"points":30000,"name":"Player 4","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4"}],"version_payload":{"reset_at":"60","version":"90"},"top_landmark":{"rank":1,"points":60000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":0,"oldPoints":60000,"ldbid":"ldb-me"},"landmarks":[],"players_old":[]},"execution_time":0.008})json";
// Follows the text above: version 91 is current, and 90 comes back as last_version with rank 1 and
// reward 5. A test that plays both in turn relies on these numbers matching.
const char* const orlLandmarks4Players_UserInTop4Landmark_NoRankUp = R"json({"status":200,"data":{"players":[{"rank":1,"points":60000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":0,"oldPoints":60000,"ldbid":"ldb-me"}],"version_payload":{"reset_at":"600","version":"91"},"last_version":{"rank":"1","reward":"5","points":"0","version":"90"},"landmarks":[],"players_old":[]},"execution_time":0.008})json";
// The user stands third between neighbours, so the window shows ranks 2, 3 and 4, without movement
// because oldRank is 0. There is no last_version, so no finished reward is reported.
const char* const orlLandmarks4Players_UserInDefaultNew_NoRankUp = R"json({"status":200,"data":{"players":[{"rank":1,"points":60000,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"},{"rank":2,"points":50000,"name":"Player 2","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-2"},{"rank":3,"points":40000,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":0,"oldPoints":40000,"ldbid":"ldb-me"},{"rank":4,"points":30000,"name":"Player 4","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4"}],"version_payload":{"reset_at":"600","version":"46"},"landmarks":[],"players_old":[]},"execution_time":0.008})json";
// The user appears in both players and players_old. That is no duplicate, because ParseRanksJson
// reads one named array per call. The window shows ranks 1000, 1001 and 1002 out of players, and
// the climb from 4882 makes the user start in its last slot.
const char* const orlLandmarks4Players_UserInDefault_LdmPass5_RankUp = R"json({"status":200,"data":{"players":[{"rank":999,"points":30300,"name":"Player 999","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-999"},{"rank":1000,"points":30200,"name":"Player 1000","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1000"},{"rank":1001,"points":30100,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":4882,"oldPoints":5990,"ldbid":"ldb-me"},{"rank":1002,"points":30000,"name":"Player 1002","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1002"},{"rank":1003,"points":29900,"name":"Player 1003","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1003"},{"rank":1004,"points":29800,"name":"Player 1004","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1004"}],"version_payload":{"reset_at":"600","version":"80"},"top_player":{"rank":1,"points":99297,"name":"Player 1","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1"},"top_landmark":{"rank":1000,"points":30200,"name":"Player 1000","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-1000"},"landmarks":[{"rank":2000,"points":20000,"name":"Landmark 2000","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-landmark-2000"}],"players_old":[{"rank":4880,"points":6200,"name":"Player 4880","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4880"},{"rank":4881,"points":6100,"name":"Player 4881","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4881"},{"rank":4882,"points":5990,"name":"You","fbid":"0","country":"0","isMe":true,"oldRank":0,"oldPoints":5990,"ldbid":"ldb-me"},{"rank":4883,"points":5900,"name":"Player 4883","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4883"},{"rank":4884,"points":5800,"name":"Player 4884","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4884"},{"rank":4885,"points":5700,"name":"Player 4885","fbid":"0","country":"0","isMe":false,"ldbid":"ldb-4885"}]},"execution_time":0.008})json";
// Not valid JSON as stored, so it must go through SDR1LandmarksData before anything parses it.
// Once filled in, its versions and reset_at are JSON numbers, unlike the numeric text of the other
// replies, so it covers the other way ReadInt64 reads a value.
const char* const sdr1_landmarks_text = R"json({""status"":200,""data"":{""version_payload"":{""reset_at"":445130,""version"":##version##},""last_version"":{""rank"":10,""reward"":1,""points"":1000,""version"":##version_old##},""top_player"":{""rank"":1,""points"":900,""name"":""Player 1"",""fbid"":""0"",""country"":""0"",""isMe"":false,""ldbid"":""ldb-1""},""top_landmark"":{""rank"":5000,""points"":40,""name"":""Player 5000"",""fbid"":""0"",""country"":""0"",""isMe"":false,""ldbid"":""ldb-5000""},""top_rank"":3,""last_rank"":""-1"",""landmarks"":[],""players_old"":[],""players"":[{""rank"":5008,""points"":9,""name"":""Player 5008"",""fbid"":""0"",""country"":""0"",""isMe"":false,""ldbid"":""ldb-5008""},{""rank"":5009,""points"":7,""name"":""Player 5009"",""fbid"":""0"",""country"":""0"",""isMe"":false,""ldbid"":""ldb-5009""},{""rank"":5010,""points"":5,""name"":""Player 5010"",""fbid"":""0"",""country"":""0"",""isMe"":false,""ldbid"":""ldb-5010""},{""rank"":5011,""points"":4,""name"":""You"",""fbid"":""0"",""country"":""0"",""isMe"":true,""oldRank"":5012,""oldPoints"":0,""ldbid"":""ldb-me""},{""rank"":5012,""points"":3,""name"":""Player 5012"",""fbid"":""0"",""country"":""0"",""isMe"":false,""ldbid"":""ldb-5012""}]},""execution_time"":0.008})json";

// Written with doubled quotes; the version markers are filled in on each call.
}  // namespace

// The text is passed on as it is and not parsed here, so a malformed one shows up only where the
// reply is read.
WebRequest::Result LeaderboardMockupServerData::GetResponse(const std::string& responseJsonText) {
  WebRequest::Result result;
  result.response = responseJsonText;
  // The enum and the numeric code are separate fields and must agree, since a caller may look at
  // either.
  result.status = WebRequest::StatusCodes::OK;
  result.statusCode = 200;
  return result;
}

// The body is valid JSON but has no data member. Code that ignored the status and passed it to
// ParseRanksJson would get the malformed-data exception, not an empty board.
WebRequest::Result LeaderboardMockupServerData::GetErrorResponse() {
  WebRequest::Result result;
  result.response = R"({"error":"Error"})";
  result.status = WebRequest::StatusCodes::ERROR;
  result.statusCode = 500;
  return result;
}

// These methods keep no state: each call builds a new result from the same constant, so they can
// be called in any order and as often as needed.
WebRequest::Result LeaderboardMockupServerData::OnePlayer_NotMe() { return GetResponse(onePlayer_NotMe_Response); }
WebRequest::Result LeaderboardMockupServerData::OnePlayer_IsMe() { return GetResponse(onePlayer_IsMe_Response); }
WebRequest::Result LeaderboardMockupServerData::TwoPlayer_MoveToFirst() { return GetResponse(twoPlayer_MoveToFirst_Response); }
WebRequest::Result LeaderboardMockupServerData::TwoPlayer_MoveToFirstFromZero() { return GetResponse(twoPlayer_MoveToFirstFromZero_Response); }
WebRequest::Result LeaderboardMockupServerData::ThreePlayer_MoveToFirst() { return GetResponse(threePlayer_MoveToFirst_Response); }
WebRequest::Result LeaderboardMockupServerData::NoPlayers_WithLastResult() { return GetResponse(noPlayers_WithLastResult); }
WebRequest::Result LeaderboardMockupServerData::NoPlayers_ResetIn10Minutes() { return GetResponse(noPlayers_ResetIn10Minutes); }
WebRequest::Result LeaderboardMockupServerData::Orl4Players_UserInLastPlace() { return GetResponse(orl4Players_UserInLastPlace); }
WebRequest::Result LeaderboardMockupServerData::Orl5Players_UserInFourthPlace() { return GetResponse(orl5Players_UserInFourthPlace); }
WebRequest::Result LeaderboardMockupServerData::Orl4Players_UserInThirdPlace() { return GetResponse(orl4Players_UserInThirdPlace); }
WebRequest::Result LeaderboardMockupServerData::Orl_RankUp() { return GetResponse(orl_rankUp); }
WebRequest::Result LeaderboardMockupServerData::Orl_RankUp_Lowrank() { return GetResponse(orl_rankUp_LowRank); }
WebRequest::Result LeaderboardMockupServerData::Orl_RankUp_FirstPlace() { return GetResponse(orl_rankUp_firstPlace); }
// This and the next method form a sequence, version 90 and then 91 with 90 finished. The third
// text stands on its own at version 46.
WebRequest::Result LeaderboardMockupServerData::MoveToHOFInitialData() { return GetResponse(orlLandmarks4Players_UserInDefault_NoRankUp); }
WebRequest::Result LeaderboardMockupServerData::MoveToHOFAfterData() { return GetResponse(orlLandmarks4Players_UserInTop4Landmark_NoRankUp); }
WebRequest::Result LeaderboardMockupServerData::MoveToHOFNewData() { return GetResponse(orlLandmarks4Players_UserInDefaultNew_NoRankUp); }
WebRequest::Result LeaderboardMockupServerData::OrlLandmakrsData() { return GetResponse(orlLandmarks4Players_UserInDefault_LdmPass5_RankUp); }

// IsInHof is looked at first, and while it is set beforeReset has no effect. With the default
// flags, false and true, the reply is the one whose finished version is 10. Clearing beforeReset
// gives the finished version 15 with its reward of 5, and setting IsInHof then gives the same
// version with no reward. The flags are static, so a value set by one caller stays for the next.
WebRequest::Result LeaderboardMockupServerData::GetHOFData() {
  if (IsInHof) return GetResponse(after_hof_firstPlace);
  return GetResponse(beforeReset ? before_hof_firstPlace_noreset : before_hof_firstPlace);
}

namespace {
// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again and the loop ends. The searched text must not be empty, because an empty one
// is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}
}  // namespace

WebRequest::Result LeaderboardMockupServerData::SDR1LandmarksData() {
  // Raised before use and shared by all callers: starting from 23, the first call reports version
  // 24 as current and 23 as finished, the second 25 and 24.
  ++sdr1_landmarks_version;
  // Works on a copy, so the template keeps its markers for the next call.
  std::string text = sdr1_landmarks_text;
  // Halves each pair of quotes, so that ""rank"" becomes "rank". The text must not hold a pair
  // that is meant to stay.
  ReplaceAll(text, "\"\"", "\"");
  // Neither marker contains the other, so filling in one cannot damage the other. They stand
  // without quotes in the template, which makes the results JSON numbers.
  ReplaceAll(text, "##version_old##", std::to_string(sdr1_landmarks_version - 1));
  ReplaceAll(text, "##version##", std::to_string(sdr1_landmarks_version));
  return GetResponse(text);
}

// The array and the texts live as long as the program, so the caller may keep the pointer and must
// not free it. A new constant has to be added here by hand to be covered; the count then follows
// from the array. The SDR1 template is left out because it is not JSON until it is filled in.
const char* const* LeaderboardMockupServerData::AllTexts(int& count) {
  static const char* const texts[] = {onePlayer_NotMe_Response, onePlayer_IsMe_Response, twoPlayer_MoveToFirst_Response, twoPlayer_MoveToFirstFromZero_Response, threePlayer_MoveToFirst_Response, noPlayers_WithLastResult, noPlayers_ResetIn10Minutes, orl4Players_UserInLastPlace, orl5Players_UserInFourthPlace, orl4Players_UserInThirdPlace, orl_rankUp, orl_rankUp_LowRank, orl_rankUp_firstPlace, orlLandmarks4Players_UserInDefault_NoRankUp, orlLandmarks4Players_UserInTop4Landmark_NoRankUp, orlLandmarks4Players_UserInDefaultNew_NoRankUp, orlLandmarks4Players_UserInDefault_LdmPass5_RankUp, before_hof_firstPlace_noreset, before_hof_firstPlace, after_hof_firstPlace};
  count = static_cast<int>(std::size(texts));
  return texts;
}

}  // namespace Quenfold::Leaderboard::Testing
