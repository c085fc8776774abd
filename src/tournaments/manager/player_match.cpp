/*
 * Tells which side of a pairing is the local player; a null side counts as not local and prints as
 * an empty name.
 */
#include "tournaments/manager/player_match.h"

#include "round/players/player.h"

namespace Quenfold {

namespace {
bool IsLocal(const Player* player) { return player != nullptr && player->IsLocalPlayer(); }
std::string FirstName(const Player* player) { return player ? player->GetFirstName() : std::string(); }
}  // namespace

bool PlayerMatch::IsLocalPlayerMatch() const { return IsLocal(match.first) || IsLocal(match.second); }

Player* PlayerMatch::GetLocalPlayer() const {
  // Without this check a match with no local side would return its second player as the local one.
  if (!IsLocalPlayerMatch()) return nullptr;
  return IsLocal(match.first) ? match.first : match.second;
}

Player* PlayerMatch::GetNonLocalPlayer() const {
  if (!IsLocalPlayerMatch()) return nullptr;
  return IsLocal(match.first) ? match.second : match.first;
}

std::string PlayerMatch::ToString() const { return "(" + FirstName(match.first) + " vs " + FirstName(match.second) + ")"; }

}  // namespace Quenfold
