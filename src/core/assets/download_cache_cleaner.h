#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Empties the download cache when its scene starts, unless switched off for that scene.
class DownloadCacheCleaner : public QFBehaviour {
 public:
  bool cleanCacheAtStart = true;

 protected:
  void Start() override;
};

}  // namespace Quenfold
