#pragma once

namespace Quenfold {

class DXLDocument;

// Stand-in: the cloud document manager as the language selector and the Orlun stores read it; the player account grows it.
// Announced with StickyChannel::ProviderRequestAsync<DXLManager>.
class DXLManager {
 public:
  virtual ~DXLManager() = default;
  // The document in force; none before the first sync.
  DXLDocument* currentDocument = nullptr;
  // A parsed document is in force.
  virtual bool HasData() const { return currentDocument != nullptr; }
};

}  // namespace Quenfold
