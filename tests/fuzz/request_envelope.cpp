// The request envelope of parameters holding any bytes (NUL separates key, value, key...): the
// inner JSON reads back as exactly the parameters, and the envelope is made or refused with an
// error (text that is not UTF-8), never made wrong.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/util/string_dictionary.h"
#include "fuzz/fuzz_support.h"
#include "net/web/web_request_encryption.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  std::string_view rest = QuenfoldFuzz::Text(data, size);
  Quenfold::StringDictionary parameters;
  while (!rest.empty()) {
    const std::size_t keyEnd = std::min(rest.find('\0'), rest.size());
    std::string key(rest.substr(0, keyEnd));
    rest.remove_prefix(std::min(keyEnd + 1, rest.size()));
    const std::size_t valueEnd = std::min(rest.find('\0'), rest.size());
    std::string value(rest.substr(0, valueEnd));
    rest.remove_prefix(std::min(valueEnd + 1, rest.size()));
    parameters.Set(std::move(key), std::move(value));
  }

  std::string inner;
  try {
    inner = Quenfold::WebRequestEncryption::InnerJson(parameters);
  } catch (const std::exception&) {
    return 0;  // not UTF-8: the request fails
  }
  const nlohmann::json read = nlohmann::json::parse(inner, nullptr, false);
  QuenfoldFuzz::Check(read.is_object(), "the inner JSON is an object");
  std::size_t count = 0;
  for (const auto& [key, value] : parameters) {
    ++count;
    QuenfoldFuzz::Check(read.contains(key) && read[key] == value, "each parameter reads back as sent");
  }
  QuenfoldFuzz::Check(read.size() == count, "the inner JSON holds the parameters and nothing else");

  const Quenfold::WebRequestEncryption::Salt salt{1, 2, 3, 4, 5, 6, 7, 8};
  const std::string envelope = Quenfold::WebRequestEncryption::OpenSSLEncrypt(parameters, "123", salt);
  QuenfoldFuzz::Check(!envelope.empty() && envelope == Quenfold::WebRequestEncryption::OpenSSLEncrypt(parameters, "123", salt),
                      "an envelope is made, the same for the same salt");
  return 0;
}
