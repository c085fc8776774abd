#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"

// A parsed cloud document of this game with the given custom data and, when given, last login.
inline std::unique_ptr<Quenfold::DXLDocument> StatsDocument(Quenfold::Json customData,
                                                           std::optional<long long> lastLogin = std::nullopt) {
  using Quenfold::Json;
  Json game = {{"game_id", "DEV_ORL1"}, {"register_date", 1'699'000'000}, {"custom_data", std::move(customData)}};
  if (lastLogin) game["last_login"] = *lastLogin;
  Json reply = {{"data",
                 {{"dxlId", "abc"},
                  {"globals", {{"device_id", "dev-1"}}},
                  {"games", Json::array({game})},
                  {"now", 1'700'000'000},
                  {"new_user", false}}}};
  return std::make_unique<Quenfold::DXLDocument>(reply, "DEV_ORL1");
}
