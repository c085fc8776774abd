#pragma once

#include "core/base/qf_model.h"

namespace Quenfold::QFIAP {

class IAPQFModule;

// Stand-in: the upsale offer's manager, made by the purchase module when it has an upsale shop;
// the offers grow it.
class UpsaleShopManager : public QFModel {
 public:
  explicit UpsaleShopManager(IAPQFModule* module) : module(module) { instance_ = this; }
  ~UpsaleShopManager() override {
    if (instance_ == this) instance_ = nullptr;
  }
  static UpsaleShopManager* Instance() { return instance_; }
  // The upsale offer follows the last closed shop; nothing is recorded yet, so never.
  virtual bool IsUpsaleShopValid() { return false; }

  IAPQFModule* module;

 private:
  static inline UpsaleShopManager* instance_ = nullptr;
};

}  // namespace Quenfold::QFIAP
