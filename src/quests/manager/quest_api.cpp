/*
 * Carries quest requests to the web service and turns the JSON replies into quest models, ids and
 * a server time. Each request first checks that a DXL document is loaded, then builds its
 * parameters and hands them to Send with a function that reads the reply. The readers throw on a
 * malformed reply, and Send turns that into the same fail callback as a transport error. The
 * language source is shared by all instances and is asked when quests arrive. Replies that come
 * after destruction are dropped.
 */
#include "quests/manager/quest_api.h"

#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_urls.h"
#include "core/time/date_time_util.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "net/web/web_request.h"
#include "quests/manager/quest_qf_module.h"

namespace Quenfold {

namespace {

// A function-local static is built on first use, so the source can be set before any QuestApi
// exists. It stays empty until then.
std::function<std::string()>& QuestLanguageSource() {
  static std::function<std::string()> source;
  return source;
}

std::string QuestGameName() {
  return InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode));
}

// Must hold before QuestDxlId is called, since that function follows both pointers unchecked.
bool QuestApiHasDocument(DXLManager* dxl) { return dxl != nullptr && dxl->HasData() && dxl->currentDocument != nullptr; }

std::string QuestDxlId(DXLManager* dxl) { return dxl->currentDocument->dxlID; }

// A missing or null field reads as 0, while a value of another type throws. Fractions are cut, so
// 2.7 gives 2, but the text "12" is an error.
int QuestReplyInt(const Json& o, const char* key) {
  auto found = o.find(key);
  if (found == o.end() || found->is_null()) return 0;
  if (!found->is_number()) throw Exception(std::string(QuestApi::kMalformed) + " " + key);
  return found->get<int>();
}

bool QuestReplyBool(const Json& o, const char* key) {
  auto found = o.find(key);
  if (found == o.end() || found->is_null()) return false;
  // Numbers are not taken as flags: a 1 in place of true throws.
  if (!found->is_boolean()) throw Exception(std::string(QuestApi::kMalformed) + " " + key);
  return found->get<bool>();
}

// A missing text comes back empty instead of throwing. Where the text names an event, difficulty
// or currency, the lookup that follows decides whether empty is acceptable.
std::string QuestReplyText(const Json& o, const char* key) {
  auto found = o.find(key);
  if (found == o.end() || found->is_null()) return {};
  if (!found->is_string()) throw Exception(std::string(QuestApi::kMalformed) + " " + key);
  return found->get<std::string>();
}

// Returns a reference into the reply, so the reply must outlive it. Unlike single fields, a
// missing or null list is an error, but an empty array is fine.
const Json& QuestReplyData(const Json& reply) {
  if (!reply.is_object()) throw Exception(std::string(QuestApi::kMalformed) + " " + reply.dump());
  auto found = reply.find("data");
  if (found == reply.end() || !found->is_array()) throw Exception(std::string(QuestApi::kMalformed) + " " + reply.dump());
  return *found;
}

// E appears only in the return type and must be named by the caller; N follows from the name
// table. An unknown name throws with the text that was sent, which fails the whole reply and not
// just one quest.
template <class E, std::size_t N>
E QuestNamed(const std::array<const char*, N>& names, const std::string& text, const char* notFound) {
  std::optional<E> value = QuestEnumFromName<E>(names, text);
  if (!value) throw Exception(notFound + text);
  return *value;
}

CurrencyName QuestCurrencyNamed(const std::string& text) {
  // Letter case and outer spaces are ignored in the comparison, while the error below quotes the
  // text as received.
  const std::string wanted = InvariantText::ToLower(InvariantText::Trim(text));
  for (CurrencyName currency : CurrenciesHelper::allCurrencies) {
    if (InvariantText::ToLower(ToString(currency)) == wanted) return currency;
  }
  throw Exception(QuestApi::kCurrencyNotFound + text);
}

}  // namespace

// Replaces the earlier source. Passing an empty function is allowed and makes quest texts fall
// back to English.
void QuestApi::SetLanguageSource(std::function<std::string()> source) { QuestLanguageSource() = std::move(source); }

QuestApi::QuestApi() {
  // Announces this object as the quest provider through its interface pointer; listeners can send
  // requests from here on.
  EventBus::Instance().Publish(
      std::make_shared<StickyChannel::ProviderRequestAsync<IQuestProvider>>(static_cast<IQuestProvider*>(this)));
}

QuestApi::~QuestApi() {
  // Ends liveness first, so callbacks of requests still under way find the provider gone and do
  // nothing.
  liveness_.End();
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IQuestProvider>>();
}

std::string QuestApi::GetQuestsApiUrl(int version, const std::string& requestName) {
  // Version 2 and request "Get" give the base address followed by "/quests/v2/Get".
  return ConfigManager::ConfigUrls().Qfapi_base() + "/quests/v" + std::to_string(version) + "/" + requestName;
}

// Writes an array of [name, count] pairs instead of an object, which keeps the order in which the
// events were first counted.
std::string QuestApi::EventsParameter(const QuestEventCounts& questEvents) {
  Json pairs = Json::array();
  for (const auto& [event, count] : questEvents) pairs.push_back(Json::array({ToString(event), count}));
  return pairs.dump();
}

int QuestApi::ReplyTime(const Json& reply) {
  // Without this check a reply that is not an object would look like one with no time and read as
  // 0.
  if (!reply.is_object()) throw Exception(std::string(kMalformed) + " " + reply.dump());
  return QuestReplyInt(reply, "time");
}

// Picks the wanted language, then English, then empty text. With texts for "en" and "de", the code
// " DE " finds the German one and "fr" gets the English one.
std::string QuestApi::LocalizedText(const Json& texts, const std::string& languageCode) {
  try {
    if (!texts.is_object()) return {};
    const std::string key = InvariantText::ToLower(InvariantText::Trim(languageCode));
    auto found = texts.find(key);
    // An empty translation counts as missing, so English is tried next.
    if (found != texts.end() && found->is_string() && !found->get<std::string>().empty()) return found->get<std::string>();
    found = texts.find("en");
    if (found != texts.end() && found->is_string()) return found->get<std::string>();
  } catch (const std::exception& e) {
    // A failure here costs only this text; the quest itself is still read.
    Logger::Exception(e);
  }
  return {};
}

// All or nothing: one bad quest throws and none are returned, so a caller never gets part of a
// list.
std::vector<QuestModel> QuestApi::ParseQuests(const Json& reply, const std::string& languageCode) {
  const Json& data = QuestReplyData(reply);
  const int time = ReplyTime(reply);
  std::vector<QuestModel> quests;
  quests.reserve(data.size());
  for (const Json& item : data) {
    // Looking up a key in something that is not an object finds nothing, so without this check the
    // optional fields would quietly read as defaults.
    if (!item.is_object()) throw Exception(std::string(kMalformed) + " " + reply.dump());
    QuestModel q;
    q.project = QuestReplyText(item, "project");
    q.rewardName = QuestCurrencyNamed(QuestReplyText(item, "reward_type"));
    q.rewardValue = QuestReplyInt(item, "reward_value");
    q.questEvent = QuestNamed<QuestEvent>(kQuestEventNames, QuestReplyText(item, "event_type"), kEventNotFound);
    q.multiplier = QuestReplyInt(item, "multiplier");
    q.requiredValue = QuestReplyInt(item, "required_value");
    q.difficulty =
        QuestNamed<QuestDifficulty>(kQuestDifficultyNames, QuestReplyText(item, "difficulty"), kDifficultyNotFound);
    q.questResetType = QuestReplyText(item, "event_reset_type");
    auto title = item.find("title");
    // Title and objective are optional; if the key is absent, the model's own starting text stays.
    if (title != item.end()) q.title = LocalizedText(*title, languageCode);
    auto objective = item.find("objective");
    if (objective != item.end()) q.objective = LocalizedText(*objective, languageCode);
    q.id = QuestReplyText(item, "id");
    q.acceptedAtTimestamp = QuestReplyInt(item, "accepted_at");
    q.progress = QuestReplyInt(item, "progress");
    q.finished = QuestReplyBool(item, "finished");
    q.finishedAtTimestamp = QuestReplyInt(item, "finished_at");
    q.claimed = QuestReplyBool(item, "claimed");
    // Each quest of one reply carries the same server time.
    q.serverTime = time;
    quests.push_back(std::move(q));
  }
  return quests;
}

// Fills only the id, the progress and finish fields, and the times. The rest keeps the model's
// defaults, so a result has to be merged into a known quest by id and must not replace it.
std::vector<QuestModel> QuestApi::ParseProgress(const Json& reply) {
  const Json& data = QuestReplyData(reply);
  const int time = ReplyTime(reply);
  std::vector<QuestModel> quests;
  for (const Json& item : data) {
    if (!item.is_object()) throw Exception(std::string(kMalformed) + " " + reply.dump());
    QuestModel q;
    q.id = QuestReplyText(item, "id");
    // The number is stored exactly as sent, with no conversion against the reply's time.
    q.secondsSinceLastUpdate = QuestReplyInt(item, "updated_at");
    q.progress = QuestReplyInt(item, "progress");
    q.finished = QuestReplyBool(item, "finished");
    q.finishedAtTimestamp = QuestReplyInt(item, "finished_at");
    q.serverTime = time;
    quests.push_back(std::move(q));
  }
  return quests;
}

// An empty list is a valid reply and means nothing was claimed. An entry that is not text fails
// the whole reply.
std::vector<std::string> QuestApi::ParseClaimedIds(const Json& reply) {
  const Json& data = QuestReplyData(reply);
  std::vector<std::string> ids;
  for (const Json& item : data) {
    if (!item.is_string()) throw Exception(std::string(kMalformed) + " " + reply.dump());
    ids.push_back(item.get<std::string>());
  }
  return ids;
}

// Shared path of the five requests. onReply reads the reply and calls the caller's callback; a bad
// reply, a transport failure or a throw at the start leads to failCallback. That one is copied
// into both handlers, since either may run.
void QuestApi::Send(QuestQFModule* module, const std::string& requestName, StringDictionary& params, OnReply onReply,
                    const std::string& failPrefix, Fail failCallback) {
  WebRequest::Options options;
  options.requestType = WebRequest::RequestType::WebSocket;
  options.retryRequestOnFail = true;
  options.maxRetries = kMaxRetries;
  // Without a module, version 1 of the service is used.
  const int version = module != nullptr ? module->quests_version.AsInt() : 1;

  // Replies that come after the provider went are dropped.
  platform::LivenessWatch alive = liveness_.Watch();
  WebRequest::WebRequestCallback callback;
  callback.onSuccess = [alive, onReply, failCallback](const WebRequest::Result& result) {
    if (!platform::IsAlive(alive)) return;
    try {
      const std::optional<Json> reply = result.GetResponseAsJSON();
      // A response that cannot be read as JSON is raised as an error here, so the catch below
      // handles it like a malformed one.
      if (!reply) throw Exception(std::string(kMalformed) + " " + result.response.value_or(std::string()));
      onReply(*reply);
    } catch (const std::exception& e) {
      // An unusable reply fails like the transport.
      Logger::Exception(e);
      if (failCallback) failCallback();
    }
  };
  callback.onFail = [alive, failPrefix, failCallback](const WebRequest::Result& result) {
    if (!platform::IsAlive(alive)) return;
    // The response may be missing, for instance when the request never started, so empty text
    // stands in for it.
    Logger::Warn(failPrefix + result.response.value_or(std::string()) + " " + std::to_string(result.statusCode));
    if (failCallback) failCallback();
  };
  // Copied before callback is moved into Execute, because the catch below still needs the handler.
  WebRequest::WebRequestCallback::OnFail onFail = callback.onFail;
  try {
    WebRequest::Create()->Execute(GetQuestsApiUrl(version, requestName), params, std::move(callback), options);
  } catch (const std::exception& e) {
    Logger::Exception(e);
    WebRequest::Result failed;
    failed.error = e.what();
    // A throw at the start takes the same handler as a failed transfer, so the caller still gets
    // its fail callback.
    if (onFail) onFail(failed);
  }
}

void QuestApi::GetQuestsFromServer(DXLManager* dxl, QuestQFModule* module, OnQuests callback, Fail failCallback,
                                   bool logQuests) {
  if (!QuestApiHasDocument(dxl)) {
    Logger::Warn("QuestApi Aborting GetQuestsFromServer() - no DXL");
    // Without a document the fail callback runs before this call returns, so callers must be ready
    // for that.
    if (failCallback) failCallback();
    return;
  }
  StringDictionary params{{"game", QuestGameName()},
                          {"client_timestamp", std::to_string(DateTimeUtil::GetUnixTimestamp())},
                          {"dxl_id", QuestDxlId(dxl)}};
  Logger::Info("QuestApi running  GetQuestsApiUrl");
  Send(
      module, "Get", params,
      [callback, logQuests](const Json& reply) {
        const auto& source = QuestLanguageSource();
        // The language is asked when the reply arrives, so a change made while the request was
        // under way is respected. With no source the code is empty and English is used.
        std::vector<QuestModel> quests = ParseQuests(reply, source ? source() : std::string());
        Logger::Info("QuestApi - GetQuestsFromServer request success");
        if (logQuests) {
          for (const QuestModel& quest : quests) Logger::Info("QUEST: " + quest.ToString());
        }
        // The list is moved away here, so the logging above has to come first.
        if (callback) callback(std::move(quests));
      },
      "QuestApi GetQuestsFromServer FAIL: ", std::move(failCallback));
}

void QuestApi::UpdateQuestsOnServer(DXLManager* dxl, QuestQFModule* module, const QuestEventCounts& questEvents,
                                    OnProgress callback, Fail failCallback) {
  if (!QuestApiHasDocument(dxl)) {
    Logger::Warn("QuestApi aborting UpdateQuest() - no DXL");
    if (failCallback) failCallback();
    return;
  }
  // Nothing counted means nothing to send. This ends in the fail callback, not in a success with
  // an empty list.
  if (questEvents.empty()) {
    Logger::Warn("QuestApi no quests to Update!");
    if (failCallback) failCallback();
    return;
  }
  StringDictionary params{{"game", QuestGameName()}, {"events", EventsParameter(questEvents)}, {"dxl_id", QuestDxlId(dxl)}};
  Send(
      module, "Update", params,
      [callback](const Json& reply) {
        std::vector<QuestModel> quests = ParseProgress(reply);
        // Both reads can throw, so they finish before the callback runs; otherwise a bad reply
        // could bring success and then failure.
        const int time = ReplyTime(reply);
        if (callback) callback(std::move(quests), time);
      },
      "QuestApi UpdateQuestsOnServer FAIL: ", std::move(failCallback));
}

void QuestApi::AcceptQuestOnServer(DXLManager* dxl, QuestQFModule* module, const std::string& questId, OnId callback,
                                   Fail failCallback) {
  if (!QuestApiHasDocument(dxl)) {
    Logger::Warn("QuestApi aborting AcceptQuestOnServer(questId) - no DXL");
    if (failCallback) failCallback();
    return;
  }
  // The server takes a JSON list of ids, so a single quest is sent as a list of one, such as
  // ["quest_3"].
  StringDictionary params{{"dxl_id", QuestDxlId(dxl)}, {"game", QuestGameName()}, {"quests", Json::array({questId}).dump()}};
  Send(
      module, "Accept", params,
      [callback, questId](const Json& reply) {
        // Only the time is read from the reply. The id handed back is the one that was asked for,
        // so a reply without a data list still counts as success.
        const int time = ReplyTime(reply);
        if (callback) callback(questId, time);
      },
      "QuestApi AcceptQuestOnServer FAIL: ", std::move(failCallback));
}

void QuestApi::ClaimRewardsFromServer(DXLManager* dxl, QuestQFModule* module, OnIds callback, Fail failCallback) {
  if (!QuestApiHasDocument(dxl)) {
    Logger::Warn("QuestApi aborting ClaimRewardsFromServer() - no DXL");
    if (failCallback) failCallback();
    return;
  }
  StringDictionary params{{"dxl_id", QuestDxlId(dxl)}, {"game", QuestGameName()}};
  Send(
      module, "Claim", params,
      [callback](const Json& reply) {
        // Ids and time are read before the callback, so a malformed reply reports only a failure.
        std::vector<std::string> ids = ParseClaimedIds(reply);
        const int time = ReplyTime(reply);
        if (callback) callback(std::move(ids), time);
      },
      "QuestApi ClaimRewardsFromServer FAIL: ", std::move(failCallback));
}

void QuestApi::ResetQuestOnServer(DXLManager* dxl, QuestQFModule* module, const std::string& questId, OnId callback,
                                  Fail failCallback) {
  if (!QuestApiHasDocument(dxl)) {
    Logger::Warn("QuestApi aborting ResetQuestOnServer(questId) - no DXL");
    if (failCallback) failCallback();
    return;
  }
  // The id goes as plain text under its own key here, unlike the JSON list used for accepting.
  StringDictionary params{{"dxl_id", QuestDxlId(dxl)}, {"game", QuestGameName()}, {"quest_id", questId}};
  Send(
      module, "Reset", params,
      [callback, questId](const Json& reply) {
        // As with accepting, the reply only supplies the time, and the captured id is returned.
        const int time = ReplyTime(reply);
        if (callback) callback(questId, time);
      },
      "QuestApi ResetQuestOnServer FAIL: ", std::move(failCallback));
}

// Worked out on the device without a request, so it needs no document and has no fail callback.
int QuestApi::GetNumberOfResetIntervalsForTimestamps(int lastTime, int newTime, int resetHour) {
  return DateTimeUtil::GetNumberOfResetIntervalsForTimestamps(lastTime, newTime, resetHour);
}

}  // namespace Quenfold
