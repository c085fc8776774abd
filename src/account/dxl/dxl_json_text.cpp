/*
 * Turns a JSON tree into text in one recursive walk: containers recurse into their members, keys
 * and strings pass through the escaper, and null is the one scalar written without quotes.
 */
#include "account/dxl/dxl_json_text.h"

#include <nlohmann/json.hpp>

namespace Quenfold {
namespace {

void AppendQuoted(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0x0f];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void Append(std::string& out, const Json& node) {
  if (node.is_object()) {
    out += "{ ";
    bool first = true;
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (!first) out += ", ";
      first = false;
      AppendQuoted(out, it.key());
      out += ':';
      Append(out, it.value());
    }
    out += '}';
  } else if (node.is_array()) {
    out += "[ ";
    bool first = true;
    for (const Json& item : node) {
      if (!first) out += ", ";
      first = false;
      Append(out, item);
    }
    out += " ]";
  } else if (node.is_string()) {
    AppendQuoted(out, node.get_ref<const std::string&>());
  } else if (node.is_null()) {
    out += "null";
  } else {
    AppendQuoted(out, node.dump());
  }
}

}  // namespace

std::string DXLJsonText(const Json& node) {
  std::string out;
  Append(out, node);
  return out;
}

}  // namespace Quenfold
