/*
 * Checks the service's JSON reply and answers questions about the player in one game and across
 * games. The constructor stores the reply and runs Parse, which finds the entry for the wanted
 * game and sets `success` only after its last check. Most queries keep no copy: they look the
 * field up in the stored reply on each call, so a change made through UpdateLocalField shows in
 * later answers.
 */
#include "account/dxl/dxl_document.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/util/logger.h"
#include "net/web/server_reply.h"

namespace Quenfold {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// The casts to unsigned char matter, since isspace and tolower are undefined for negative char
// values. " Coins " becomes "coins".
std::string LowerTrimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A field counts as set when it reads as an integer above 0 ("1" and 1 do; "0", "true" do not).
bool Positive(const Json* node, std::string_view field) {
  std::optional<std::int64_t> value = ReplyInteger(ReplyMember(node, field));
  return value && *value > 0;
}

bool HasAllFields(const Json& node, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (ReplyMember(&node, key) == nullptr) {
      // Only the field's name: the reply names the player to the service.
      Logger::Warn(std::string("HasAllFields Cannot find field ") + key);
      return false;
    }
  }
  return true;
}

// Empty means no node, JSON null, {}, [] or "". The values 0 and false are not empty.
bool IsEmptyNode(const Json* node) {
  return node == nullptr || node->is_null() || ((node->is_object() || node->is_array()) && node->empty()) ||
         (node->is_string() && node->get_ref<const std::string&>().empty());
}

}  // namespace

// A standard exception from Parse is logged and leaves `success` false instead of escaping the
// constructor, so callers test `success` rather than catch.
DXLDocument::DXLDocument(std::optional<Json> serverResponse, std::string forGameID)
    : serverResponse_(serverResponse ? std::move(*serverResponse) : Json()) {
  try {
    Parse(forGameID);
  } catch (const std::exception& e) {
    success = false;
    Logger::Exception(e);
  }
}

// Each failed check logs its reason and returns before `success` is set. Fields filled up to then
// keep their values, so `dxlID` can be set in a document that did not pass.
void DXLDocument::Parse(const std::string& forGameID) {
  if (serverResponse_.is_null()) {
    Logger::Error("Server response is empty (dxl)!");
    return;
  }
  if (const Json* error = ReplyMember(&serverResponse_, "error")) {
    Logger::Error("Error in server response[data] (dxl)" + ReplyText(error));
    return;
  }
  const Json* data = ReplyMember(&serverResponse_, "data");
  if (data == nullptr) {
    Logger::Error("Data field not found in server response (dxl)");
    return;
  }
  if (!HasAllFields(*data, {"globals", "games", "now", "new_user", "dxlId"})) {
    Logger::Error("Missing field(s) in server response[data] (dxl)");
    return;
  }
  dxlID = ReplyText(ReplyMember(data, "dxlId"));
  const Json* newUser = ReplyMember(data, "new_user");
  // Accepts true, the text "true" and an integer above 0, so 1 and "1" count as well.
  isNewUser = (newUser->is_boolean() && newUser->get<bool>()) || ReplyText(newUser) == "true" ||
              ReplyInteger(newUser).value_or(0) > 0;
  const Json* games = ReplyMember(data, "games");
  if (games->is_array()) {
    for (std::size_t i = 0; i < games->size(); ++i) {
      // Ids are compared as text and the first match wins. An index is kept, not a pointer, so
      // that Member can find the entry again in whatever reply this object holds.
      if (ReplyText(ReplyMember(&(*games)[i], "game_id")) == forGameID) {
        projectIndex_ = i;
        break;
      }
    }
  }
  // An entry that is there but empty, such as {}, is treated like a missing one. The index is
  // cleared so that later lookups do not land on it.
  if (IsEmptyNode(projectFields())) {
    projectIndex_.reset();
    Logger::Error("Missing current game_id in server response[data] (dxl)" + forGameID);
    return;
  }
  if (dxlID.empty() || dxlID == "null") {
    Logger::Error("Missing dxlID in server response[data] (dxl)");
    return;
  }
  const Json* globals = globalFields();
  if (IsEmptyNode(globals) || !globals->is_object()) {
    Logger::Error("Missing globalFields in server response[data] (dxl)");
    return;
  }
  // One of the two is enough, and only presence is checked: an empty `btoken` passes here and
  // makes IsGuest true later.
  if (ReplyMember(globals, "device_id") == nullptr && ReplyMember(globals, "btoken") == nullptr) {
    Logger::Error("Missing device_id AND btoken from server response[globals] (dxl)");
    return;
  }
  projectCount = games->is_array() ? static_cast<int>(games->size()) : 0;
  currentServerUnixTime = ReplyInteger(ReplyMember(data, "now")).value_or(0);
  success = true;
}

// Checks the index against the array on every call. The pointer leads into `serverResponse_`, so
// it is valid only as long as that entry stays where it is.
Json* DXLDocument::Member(std::optional<std::size_t> gameIndex) {
  if (!gameIndex) return nullptr;
  Json* games = ReplyMember(ReplyMember(&serverResponse_, "data"), "games");
  if (games == nullptr || !games->is_array() || *gameIndex >= games->size()) return nullptr;
  return &(*games)[*gameIndex];
}

const Json* DXLDocument::rawData() const { return ReplyMember(&serverResponse_, "data"); }
const Json* DXLDocument::globalFields() const { return ReplyMember(rawData(), "globals"); }

const Json* DXLDocument::projectCustomDataFields() const {
  return ReplyMember(projectFields(), "custom_data");
}

std::string DXLDocument::ToString() const {
  return serverResponse_.is_null() ? std::string() : ReplyText(&serverResponse_);
}

// This game is asked first; with `onlyLocal` false, a positive field in any game of the reply is
// enough. If only another game has "is_payer" at 1, the answer is false with `onlyLocal` and true
// without.
bool DXLDocument::HasPositiveField(std::string_view field, bool onlyLocal) const {
  if (Positive(projectFields(), field)) return true;
  if (onlyLocal) return false;
  const Json* games = ReplyMember(rawData(), "games");
  if (games == nullptr || !games->is_array()) return false;
  return std::any_of(games->begin(), games->end(), [&](const Json& game) { return Positive(&game, field); });
}

bool DXLDocument::IsPayer(bool onlyLocal) const {
  // A dolphin counts as a payer even when "is_payer" is not set.
  return HasPositiveField("is_payer", onlyLocal) || HasPositiveField("is_dolphin", onlyLocal);
}
bool DXLDocument::IsDolphin(bool onlyLocal) const { return HasPositiveField("is_dolphin", onlyLocal); }
bool DXLDocument::IsWhale(bool onlyLocal) const { return HasPositiveField("is_whale", onlyLocal); }

// Tested from the highest status down, because the flags can be set together: a player with both
// "is_whale" and "is_payer" is a whale.
PayingStatus DXLDocument::GetPayingStatus(bool onlyLocal) const {
  if (IsWhale(onlyLocal)) return PayingStatus::whale;
  if (IsDolphin(onlyLocal)) return PayingStatus::dolphin;
  if (IsPayer(onlyLocal)) return PayingStatus::regular;
  return PayingStatus::nonPayer;
}

// Looks for a flag that another game has and this one lacks. "is_payer" set both here and
// elsewhere does not count, but "is_dolphin" set only elsewhere does.
bool DXLDocument::IsPayerInOtherGames() const {
  for (const char* field : {"is_payer", "is_dolphin", "is_whale"}) {
    if (!HasPositiveField(field, true) && HasPositiveField(field, false)) return true;
  }
  return false;
}

bool DXLDocument::IsGuest() const { return ReplyText(ReplyMember(globalFields(), "btoken")).empty(); }

// No value means the field is absent; a field that is present but empty gives an empty string.
std::optional<std::string> DXLDocument::GetFacebookBusinessToken() const {
  const Json* token = ReplyMember(globalFields(), "btoken");
  if (token == nullptr) return std::nullopt;
  return ReplyText(token);
}

// The field may be one id or a list. For ["a", "b"] this returns "a", while ContainsDeviceId
// accepts both.
std::string DXLDocument::GetDeviceId() const {
  const Json* id = ReplyMember(globalFields(), "device_id");
  if (id != nullptr && id->is_array()) return id->empty() ? std::string() : ReplyText(&id->front());
  return ReplyText(id);
}

bool DXLDocument::ContainsDeviceId(std::string_view deviceID) const {
  const Json* id = ReplyMember(globalFields(), "device_id");
  if (id == nullptr) return false;
  if (id->is_array()) {
    return std::any_of(id->begin(), id->end(), [&](const Json& one) { return ReplyText(&one) == deviceID; });
  }
  return ReplyText(id) == deviceID;
}

int DXLDocument::GetCurrentProjectLifetime() const {
  std::optional<std::int64_t> registered = ReplyInteger(ReplyMember(projectFields(), "register_date"));
  if (!registered) {
    Logger::Error("GetCurrentProjectLifetime: no readable register_date in the document");
    return 0;
  }
  // Whole days only: 200,000 seconds after registration gives 2, and the rest is dropped. The
  // clock is the server's time from the reply, not the device's.
  return static_cast<int>((currentServerUnixTime - *registered) / kSecondsPerDay);
}

double DXLDocument::GetRegisterDate() const {
  return ReplyNumber(ReplyMember(projectFields(), "register_date")).value_or(0.0);
}

double DXLDocument::GetResponseDate() const { return ReplyNumber(ReplyMember(rawData(), "now")).value_or(0.0); }

// "last_login" decides whenever it is present, and gives 0 if unreadable, without a look at
// "login_days". Otherwise the largest day is taken, so the list need not be sorted: [100, 300,
// 200] gives 300.
int DXLDocument::GetLastLoginDate() const {
  const Json* fields = projectFields();
  if (const Json* last = ReplyMember(fields, "last_login")) return static_cast<int>(ReplyInteger(last).value_or(0));
  const Json* days = ReplyMember(fields, "login_days");
  std::int64_t latest = 0;
  if (days != nullptr && days->is_array()) {
    for (const Json& day : *days) latest = std::max(latest, ReplyInteger(&day).value_or(0));
  }
  return static_cast<int>(latest);
}

// Returns the first entry whose name matches with case and outer spaces ignored, or null. The
// pointer leads into the stored reply.
const Json* DXLDocument::FindCurrency(CurrencyName currency) const {
  const Json* entries = ReplyMember(projectFields(), "currency");
  if (entries == nullptr || !entries->is_array()) return nullptr;
  // Qualified because the member ToString would otherwise hide the free function.
  const std::string wanted = LowerTrimmed(Quenfold::ToString(currency));
  for (const Json& entry : *entries) {
    if (LowerTrimmed(ReplyText(ReplyMember(&entry, "n"))) == wanted) return &entry;
  }
  return nullptr;
}

bool DXLDocument::HasCurrency(CurrencyName currency) const { return FindCurrency(currency) != nullptr; }

// Gives 0 for a missing currency as well as for a missing or unreadable amount; HasCurrency tells
// the first case apart.
int DXLDocument::GetCurrency(CurrencyName currency) const {
  return static_cast<int>(ReplyInteger(ReplyMember(FindCurrency(currency), "q")).value_or(0));
}

bool DXLDocument::HasCurrencyTimestamp(CurrencyName currency) const {
  return ReplyMember(FindCurrency(currency), "t") != nullptr;
}

std::int64_t DXLDocument::GetCurrencyTimestamp(CurrencyName currency) const {
  return ReplyInteger(ReplyMember(FindCurrency(currency), "t")).value_or(0);
}

// Stores the text as a JSON string without parsing it, so "5" stays a string.
void DXLDocument::UpdateLocalField(std::string_view fieldName, std::string text) {
  UpdateLocalField(fieldName, Json(std::move(text)));
}

// Adds the field or replaces its value in this object's copy of the reply only. The entry must be
// a JSON object; otherwise the change is logged and dropped.
void DXLDocument::UpdateLocalField(std::string_view fieldName, Json node) {
  Json* fields = projectFields();
  if (fields == nullptr || !fields->is_object()) {
    Logger::Error("UpdateLocalField " + std::string(fieldName) + ": the document has no project fields");
    return;
  }
  (*fields)[std::string(fieldName)] = std::move(node);
}

}  // namespace Quenfold
