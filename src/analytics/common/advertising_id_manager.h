#pragma once

#include <string>

#include "core/base/qf_model.h"

namespace Quenfold {

class DXLDocument;

// Reads the platform's advertising id once a run and keeps it, one entry per platform, in the
// cloud document's custom data "ad_id".
class AdvertisingIdManager : public QFModel {
 public:
  static constexpr const char* kKey = "ad_id";
  AdvertisingIdManager();
  ~AdvertisingIdManager() override;
  void CheckAdvertisingIdentifier(const DXLDocument* document);
  // "ios" or "android"; raises on any other platform.
  static std::string GetPlatform();

  bool enabled = false;
};

}  // namespace Quenfold
