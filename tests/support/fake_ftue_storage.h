/*
 * Answers each query with a fixed value and drops whatever the setters are given, so a step set
 * through it still reads back as 0.
 */
#pragma once

#include <string_view>

#include "ui/ftue_storage.h"

// A tutorial storage that answers every question with "nothing yet"; tests override what they need.
class FakeFtueStorage : public Quenfold::IFtueStorage {
 public:
  int GetStepFor(std::string_view) const override { return 0; }
  void SetStepFor(int, std::string_view, bool) override {}
  std::uint8_t GetVersion() const override { return 4; }
  bool HasFinished(std::string_view) const override { return false; }
  void SetFinished(bool, std::string_view) override {}
  // Agrees with HasFinished: nothing is finished, so there is no version to name.
  int GetVersionInWhichFinished(std::string_view) const override { return -1; }
  void Reset(std::string_view) override {}
  // The reference points into this object and lives as long as it does.
  const Quenfold::FtueMaxSteps& GetMaxSteps() const override { return steps_; }
  void OverrideFtueDataWithDXLdata(bool, const Quenfold::Json*) override {}

 private:
  Quenfold::FtueMaxSteps steps_;
};
