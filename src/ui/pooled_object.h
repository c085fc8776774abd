#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "ui/i_pool_release.h"

namespace Quenfold {

// The plain pooled object, handed back to the object pool as it is; views that do more on
// release implement IPoolRelease themselves.
class PooledObject : public platform::Component, public IPoolRelease {
 public:
  void ReleaseObject() override { platform::ObjectPool::Instance().Release(GetSceneObject()); }
};

}  // namespace Quenfold
