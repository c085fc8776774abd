#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/qf_model.h"
#include "economy/currencies_channel.h"
#include <nlohmann/json.hpp>

#include "core/util/json.h"
#include "economy/paying_status.h"

namespace Quenfold {

// The parsed, read-only view of one reply of the cloud document service: whether it is well
// formed, this game's entry among all games of the player, and the questions the game asks of
// it. A new reply makes a new document; only UpdateLocalField writes, into this game's entry of
// the same tree the reply holds, so a backup written afterwards carries the change.
class DXLDocument : public QFModel {
 public:
  // Never throws: a reply that fails a check leaves `success` false with the reason logged.
  DXLDocument(std::optional<Json> serverResponse, std::string forGameID);
  DXLDocument(const DXLDocument&) = delete;
  DXLDocument& operator=(const DXLDocument&) = delete;

  bool success = false;
  std::string dxlID;
  std::int64_t currentServerUnixTime = 0;  // "data"."now", Unix seconds
  int projectCount = 0;
  bool isNewUser = false;

  // This game's entry of "games"; nullptr when there is none.
  Json* projectFields() { return Member(projectIndex_); }
  const Json* projectFields() const { return const_cast<DXLDocument*>(this)->projectFields(); }
  // "data"."globals" and "data"; nullptr when absent.
  const Json* globalFields() const;
  const Json* rawData() const;
  // This game's "custom_data"; nullptr without project fields or custom data.
  const Json* projectCustomDataFields() const;
  // The whole reply (null JSON when there was none).
  const Json& GetServerResponse() const { return serverResponse_; }
  // The reply as JSON text; empty when there was none.
  std::string ToString() const;

  bool IsPayer(bool onlyLocal) const;
  bool IsDolphin(bool onlyLocal) const;
  bool IsWhale(bool onlyLocal) const;
  PayingStatus GetPayingStatus(bool onlyLocal) const;
  bool IsPayerInOtherGames() const;

  bool IsGuest() const;
  std::optional<std::string> GetFacebookBusinessToken() const;
  std::string GetDeviceId() const;
  bool ContainsDeviceId(std::string_view deviceID) const;

  // Whole days from this game's "register_date" to the reply's time; 0 when unreadable.
  int GetCurrentProjectLifetime() const;
  double GetRegisterDate() const;
  double GetResponseDate() const;
  // "last_login", else the latest of "login_days", else 0.
  int GetLastLoginDate() const;

  bool HasCurrency(CurrencyName currency) const;
  int GetCurrency(CurrencyName currency) const;
  bool HasCurrencyTimestamp(CurrencyName currency) const;
  std::int64_t GetCurrencyTimestamp(CurrencyName currency) const;

  // Sets a project field to the text, adding it when new; does nothing without project fields.
  void UpdateLocalField(std::string_view fieldName, std::string text);
  void UpdateLocalField(std::string_view fieldName, Json node);

 private:
  void Parse(const std::string& forGameID);
  Json* Member(std::optional<std::size_t> gameIndex);
  bool HasPositiveField(std::string_view field, bool onlyLocal) const;
  const Json* FindCurrency(CurrencyName currency) const;

  Json serverResponse_;
  std::optional<std::size_t> projectIndex_;  // index into "data"."games"
};

}  // namespace Quenfold
