/*
 * Keeps one process-wide pointer to the live loader, which it does not own; MakeCurrent sets it
 * and the lookups read it.
 */
#include "core/app/iresource_loader.h"

#include "core/util/exceptions.h"

namespace Quenfold {
namespace {

IResourceLoader*& Live() {
  static IResourceLoader* live = nullptr;
  return live;
}

}  // namespace

IResourceLoader& IResourceLoader::Current() {
  if (Live() == nullptr) throw NullReferenceException();
  return *Live();
}

IResourceLoader* IResourceLoader::CurrentOrNull() { return Live(); }

IResourceLoader::~IResourceLoader() {
  // A loader already replaced by another must leave its successor in place.
  if (Live() == this) Live() = nullptr;
}

void IResourceLoader::MakeCurrent() { Live() = this; }

}  // namespace Quenfold
