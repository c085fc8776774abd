#pragma once

#include <cstdint>
#include <string>

// The bytes an older version wrote to "userHelper": one boxed PayingStatus in the binary
// object-stream format. `typeName` and `value` may be changed to make damaged files.
inline std::string UserHelperBytes(std::int32_t value, const std::string& typeName = "Quenfold.PayingStatus") {
  std::string out;
  auto i32 = [&](std::int32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  };
  auto text = [&](const std::string& s) {
    out += static_cast<char>(s.size());  // every name here is shorter than 128
    out += s;
  };
  out += '\x00';
  i32(1);
  i32(-1);
  i32(1);
  i32(0);
  out += '\x0C';
  i32(2);
  text("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  out += '\x05';
  i32(1);
  text(typeName);
  i32(1);
  text("value__");
  out += '\x00';
  out += '\x08';
  i32(2);
  i32(value);
  out += '\x0B';
  return out;
}
