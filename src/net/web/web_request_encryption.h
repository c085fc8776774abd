#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/string_dictionary.h"

namespace Quenfold {

// The request envelope: the parameters as one JSON object, encrypted with AES-256-CBC under a key
// and IV derived from a passphrase and a fresh salt the way `openssl enc -md md5` does it, then
// wrapped with IV and salt into Base64 text. The server expects exactly this form.
//
// It hides nothing: the passphrase is the last three digits of the timestamp sent next to it.
// TLS is what protects the traffic; this only keeps the wire format the server speaks.
class WebRequestEncryption {
 public:
  static constexpr std::size_t kSaltSize = 8;
  using Salt = std::array<std::uint8_t, kSaltSize>;
  struct KeyAndIV {
    std::array<std::uint8_t, 32> key;
    std::array<std::uint8_t, 16> iv;
  };

  // The envelope E for the parameters, with a new salt. Throws on any failure (text that is not
  // UTF-8, a failing cipher).
  static std::string OpenSSLEncrypt(const StringDictionary& parameters, std::string_view passphrase);
  // The same with a given salt, for known-answer checks.
  static std::string OpenSSLEncrypt(const StringDictionary& parameters, std::string_view passphrase, const Salt& salt);

  // EVP_BytesToKey with MD5 and one round: D1 = MD5(P | S), Dn = MD5(Dn-1 | P | S).
  static KeyAndIV DeriveKeyAndIV(std::string_view passphrase, const Salt& salt);
  // AES-256-CBC with PKCS7 padding. Empty text, key or IV raises ArgumentNullException naming
  // "plainText", "key" or "iv".
  static std::vector<std::uint8_t> EncryptStringToBytesAes(std::string_view plainText,
                                                           std::span<const std::uint8_t> key,
                                                           std::span<const std::uint8_t> iv);
  // Two lower-case hexadecimal digits a byte.
  static std::string ByteArrayToString(std::span<const std::uint8_t> bytes);

  // The inner JSON text: one string member a parameter, in order ("{}" when there are none).
  static std::string InnerJson(const StringDictionary& parameters);
  // Eight random bytes from the system's secure source, none of them zero.
  static Salt NewSalt();
  // Standard Base64 with "=" padding and no line breaks.
  static std::string Base64(std::span<const std::uint8_t> bytes);
};

}  // namespace Quenfold
