#pragma once

#include <utility>

// A read-write property over a stored field of a configuration asset: the getter returns the
// field, the setter refuses changes while the game runs (ConfigBase::RejectChange) and stores
// the value otherwise.
#define QF_CONFIG_PROPERTY(Type, Name, field)       \
  const Type& Name() const { return field; }        \
  void Set##Name(Type value) {                      \
    RejectChange();                                 \
    field = std::move(value);                       \
  }
