#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "core/util/json.h"
#include "core/util/string_dictionary.h"
#include "platform/base/liveness.h"
#include "quests/iquest_provider.h"

namespace Quenfold {

// The quest server's client: "Get", "Update", "Accept", "Claim" and "Reset" under
// "<api base>/quests/v<quests_version>/". It keeps no state between requests.
class QuestApi : public QFModel, public IQuestProvider {
 public:
  static constexpr const char* kMalformed = "LDB JSON for request is malformed.";
  static constexpr const char* kCurrencyNotFound = "Currency type not found: ";
  static constexpr const char* kEventNotFound = "Quest event type not found: ";
  static constexpr const char* kDifficultyNotFound = "Quest difficulty not found: ";
  static constexpr int kMaxRetries = 5;

  // The player's interface language code, for the quests' titles; none set gives "en" texts.
  static void SetLanguageSource(std::function<std::string()> source);

  QuestApi();
  ~QuestApi() override;

  void GetQuestsFromServer(DXLManager* dxl, QuestQFModule* module, OnQuests callback, Fail failCallback,
                           bool logQuests) override;
  void UpdateQuestsOnServer(DXLManager* dxl, QuestQFModule* module, const QuestEventCounts& questEvents,
                            OnProgress callback, Fail failCallback) override;
  void AcceptQuestOnServer(DXLManager* dxl, QuestQFModule* module, const std::string& questId, OnId callback,
                           Fail failCallback) override;
  void ClaimRewardsFromServer(DXLManager* dxl, QuestQFModule* module, OnIds callback, Fail failCallback) override;
  void ResetQuestOnServer(DXLManager* dxl, QuestQFModule* module, const std::string& questId, OnId callback,
                          Fail failCallback) override;
  int GetNumberOfResetIntervalsForTimestamps(int lastTime, int newTime, int resetHour) override;

  static std::string GetQuestsApiUrl(int version, const std::string& requestName);
  // [["round_won",2],["magic_used",1]]
  static std::string EventsParameter(const QuestEventCounts& questEvents);
  // The reply's parts; each raises with the texts above when the reply is unusable.
  static int ReplyTime(const Json& reply);
  static std::vector<QuestModel> ParseQuests(const Json& reply, const std::string& languageCode);
  static std::vector<QuestModel> ParseProgress(const Json& reply);
  static std::vector<std::string> ParseClaimedIds(const Json& reply);
  // The entry of the language (lower-cased, trimmed), else "en", else empty.
  static std::string LocalizedText(const Json& texts, const std::string& languageCode);

 private:
  using OnReply = std::function<void(const Json& reply)>;
  void Send(QuestQFModule* module, const std::string& requestName, StringDictionary& params, OnReply onReply,
            const std::string& failPrefix, Fail failCallback);

  platform::Liveness liveness_;
};

}  // namespace Quenfold
