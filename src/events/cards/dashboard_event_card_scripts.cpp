/*
 * Keeps one process-wide list of card makers, searched by id and prefix together; registering a
 * pair again replaces its maker, so a pair never has two entries.
 */
#include "events/cards/dashboard_event_card_scripts.h"

#include <utility>
#include <vector>

namespace Quenfold::DashboardEvents {

namespace {
struct CardScriptEntry {
  std::string id;
  std::string prefix;
  DashboardEventCardScripts::Maker maker;
};
std::vector<CardScriptEntry>& CardScriptEntries() {
  // Built at the first call, so Register can run during static initialization.
  static std::vector<CardScriptEntry> entries;
  return entries;
}
}  // namespace

void DashboardEventCardScripts::Register(std::string id, std::string prefix, Maker maker) {
  for (CardScriptEntry& entry : CardScriptEntries()) {
    if (entry.id == id && entry.prefix == prefix) {
      entry.maker = std::move(maker);
      return;
    }
  }
  CardScriptEntries().push_back({std::move(id), std::move(prefix), std::move(maker)});
}

const DashboardEventCardScripts::Maker* DashboardEventCardScripts::Find(std::string_view id, std::string_view prefix) {
  for (const CardScriptEntry& entry : CardScriptEntries()) {
    // Points into the vector: use it before the next Register.
    if (entry.id == id && entry.prefix == prefix) return &entry.maker;
  }
  return nullptr;
}

}  // namespace Quenfold::DashboardEvents
