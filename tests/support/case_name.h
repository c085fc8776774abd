#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names a parameterised case after how it prints (its PrintTo), so a failing case says which it
// is: the printed words run together, each capitalised ("to a foundation" -> "ToAFoundation");
// a case that prints nothing of a letter or digit is "Empty". The cases of one suite must print
// apart.
struct PrintedCaseName {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& info) const {
    const std::string printed = testing::PrintToString(info.param);
    std::string name;
    bool wordStart = true;
    for (const char c : printed) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x80 && std::isalnum(u)) {
        name += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
      } else {
        wordStart = true;
      }
    }
    return name.empty() ? "Empty" : name;
  }
};
