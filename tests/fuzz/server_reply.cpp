// A server reply of any bytes read as the request code and the cloud document read it: the
// readers never throw, and the cloud document answers every question of a reply.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "fuzz/fuzz_support.h"
#include "net/web/server_reply.h"

namespace {

using namespace Quenfold;

// Passes every visited node to all three readers whatever its JSON type, so a string or an object
// also reaches the number reader. The results are dropped: only an exception or a crash can fail
// here.
void ReadValues(const Json& node, int depth) {
  (void)ReplyNumber(&node);
  (void)ReplyInteger(&node);
  (void)ReplyText(&node);
  // Depth bounds the recursion: from 3 at the root, {"a":{"b":{"c":{"d":1}}}} is read down to c,
  // at depth 0, and d is not visited. An array is read as a node but its elements are not.
  if (depth == 0 || !node.is_object()) return;
  // Looks each member up by key to exercise ReplyMember too; the dereference needs a non-null
  // result for every key present.
  for (auto it = node.begin(); it != node.end(); ++it) ReadValues(*ReplyMember(&node, it.key()), depth - 1);
}

void AskEverything(DXLDocument& document) {
  for (bool onlyLocal : {true, false}) {
    (void)document.IsPayer(onlyLocal);
    (void)document.IsDolphin(onlyLocal);
    (void)document.IsWhale(onlyLocal);
    (void)document.GetPayingStatus(onlyLocal);
  }
  (void)document.IsPayerInOtherGames();
  (void)document.IsGuest();
  (void)document.GetFacebookBusinessToken();
  (void)document.GetDeviceId();
  (void)document.ContainsDeviceId("device");
  (void)document.GetCurrentProjectLifetime();
  (void)document.GetRegisterDate();
  (void)document.GetResponseDate();
  (void)document.GetLastLoginDate();
  for (CurrencyName currency : {CurrencyName::Magic, CurrencyName::Coins}) {
    (void)document.HasCurrency(currency);
    (void)document.GetCurrency(currency);
    (void)document.HasCurrencyTimestamp(currency);
    (void)document.GetCurrencyTimestamp(currency);
  }
  (void)document.projectCustomDataFields();
  (void)document.globalFields();
  (void)document.ToString();
  // Comes last so the queries above see the document as built from the reply.
  document.UpdateLocalField("fuzz", std::string("changed"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  std::string why;
  std::optional<Json> reply = ReadServerReply(QuenfoldFuzz::Text(data, size), &why);
  if (reply) ReadValues(*reply, 3);
  // Runs even when no reply was read, so the document must also cope with an empty optional.
  for (const char* game : {"DEV_ORL1", ""}) {
    DXLDocument document(reply, game);
    AskEverything(document);
  }
  return 0;
}
