#pragma once

#include <string>

#include "net/web/web_request.h"

// Canned ranks replies for fixed scenarios, wrapped as request results: the debug tools show
// them instead of the server's.
namespace Quenfold::Leaderboard::Testing {

class LeaderboardMockupServerData {
 public:
  static WebRequest::Result GetResponse(const std::string& responseJsonText);
  static WebRequest::Result GetErrorResponse();

  static WebRequest::Result OnePlayer_NotMe();
  static WebRequest::Result OnePlayer_IsMe();
  static WebRequest::Result TwoPlayer_MoveToFirst();
  static WebRequest::Result TwoPlayer_MoveToFirstFromZero();
  static WebRequest::Result ThreePlayer_MoveToFirst();
  static WebRequest::Result NoPlayers_WithLastResult();
  static WebRequest::Result NoPlayers_ResetIn10Minutes();
  static WebRequest::Result Orl4Players_UserInLastPlace();
  static WebRequest::Result Orl5Players_UserInFourthPlace();
  static WebRequest::Result Orl4Players_UserInThirdPlace();
  static WebRequest::Result Orl_RankUp();
  static WebRequest::Result Orl_RankUp_Lowrank();
  static WebRequest::Result Orl_RankUp_FirstPlace();
  static WebRequest::Result GetHOFData();
  static WebRequest::Result MoveToHOFInitialData();
  static WebRequest::Result MoveToHOFAfterData();
  static WebRequest::Result MoveToHOFNewData();
  static WebRequest::Result OrlLandmakrsData();
  // A new current version on every call, with the one before it finished and paying 1.
  static WebRequest::Result SDR1LandmarksData();

  // Every canned text a property returns, by field name, for checks that all of them parse.
  static const char* const* AllTexts(int& count);

  static inline bool dataSwitchPromote = false;
  static inline bool dataSwitchPromoteNew = false;
  static inline int sdr1_landmarks_version = 23;
  static inline bool IsInHof = false;
  static inline bool beforeReset = true;
};

}  // namespace Quenfold::Leaderboard::Testing
