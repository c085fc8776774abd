#pragma once

namespace Quenfold {

// Stand-in: the cloud player document as the language selector reads it; the player account grows it.
class DXLDocument {
 public:
  virtual ~DXLDocument() = default;
  // The server reported this player as new for this game.
  bool isNewUser = false;
};

}  // namespace Quenfold
