/*
 * Packs a parameter dictionary into a single Base64 text. The parameters become JSON, which is
 * encrypted with a key and IV derived from passphrase and salt; the result, the IV and the salt
 * then go into a second JSON object that is encoded as a whole. Nothing is kept between calls, and
 * a step that fails throws, so no partial envelope is returned.
 */
#include "net/web/web_request_encryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/util/exceptions.h"
#include "core/util/json.h"

namespace Quenfold {
namespace {

// Only a view: the text has to outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// An empty dictionary gives "{}", so the cipher step, which refuses empty text, still has input.
std::string WebRequestEncryption::InnerJson(const StringDictionary& parameters) {
  Json inner = Json::object();
  for (const auto& [key, value] : parameters) inner[key] = value;
  // Throws for text that is not UTF-8, which fails the envelope.
  return inner.dump();
}

WebRequestEncryption::Salt WebRequestEncryption::NewSalt() {
  Salt salt{};
  for (auto& byte : salt) {
    // A zero byte is drawn again, so the salt holds only values from 1 to 255.
    do {
      if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("No secure random bytes for the salt");
    } while (byte == 0);
  }
  return salt;
}

WebRequestEncryption::KeyAndIV WebRequestEncryption::DeriveKeyAndIV(std::string_view passphrase, const Salt& salt) {
  KeyAndIV out{};
  // One MD5 round per block: the 32-byte key and the 16-byte IV take 48 bytes, or three 16-byte
  // digests. OpenSSL reads eight bytes from the salt pointer and returns the key length, which the
  // next check compares with 32.
  const int made = EVP_BytesToKey(EVP_aes_256_cbc(), EVP_md5(), salt.data(),
                                  reinterpret_cast<const unsigned char*>(passphrase.data()),
                                  static_cast<int>(passphrase.size()), 1, out.key.data(), out.iv.data());
  if (made != static_cast<int>(out.key.size())) throw std::runtime_error("Key derivation failed");
  return out;
}

std::vector<std::uint8_t> WebRequestEncryption::EncryptStringToBytesAes(std::string_view plainText,
                                                                        std::span<const std::uint8_t> key,
                                                                        std::span<const std::uint8_t> iv) {
  if (plainText.empty()) throw ArgumentNullException("plainText");
  if (key.empty()) throw ArgumentNullException("key");
  if (iv.empty()) throw ArgumentNullException("iv");
  // The cipher calls take bare pointers without lengths, so a shorter span would be read past its
  // end.
  if (key.size() != 32 || iv.size() != 16) throw ArgumentException("AES-256-CBC needs a 32-byte key and a 16-byte IV");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
    throw std::runtime_error("Cipher set-up failed");
  }
  // Padding adds 1 to 16 bytes: 20 bytes of text become 32, and 32 become 48. The vector starts at
  // the upper limit and is cut to the real length at the end.
  std::vector<std::uint8_t> out(plainText.size() + 16);
  int written = 0;
  int last = 0;
  const auto in = Bytes(plainText);
  if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    throw std::runtime_error("Encryption failed");
  }
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

std::string WebRequestEncryption::ByteArrayToString(std::span<const std::uint8_t> bytes) {
  // Two lower-case digits for each byte, with the leading zero kept: 10 becomes "0a".
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0f];
  }
  return out;
}

std::string WebRequestEncryption::Base64(std::span<const std::uint8_t> bytes) {
  // Four characters for every started group of three bytes: 16 bytes give 24. EVP_EncodeBlock also
  // writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string WebRequestEncryption::OpenSSLEncrypt(const StringDictionary& parameters, std::string_view passphrase) {
  // A fresh salt on each call makes equal parameters give different envelopes; the overload taking
  // a salt gives repeatable output.
  return OpenSSLEncrypt(parameters, passphrase, NewSalt());
}

std::string WebRequestEncryption::OpenSSLEncrypt(const StringDictionary& parameters, std::string_view passphrase,
                                                 const Salt& salt) {
  const KeyAndIV derived = DeriveKeyAndIV(passphrase, salt);
  const std::string inner = InnerJson(parameters);
  const std::vector<std::uint8_t> cipher = EncryptStringToBytesAes(inner, derived.key, derived.iv);
  Json outer = Json::object();
  outer["qfq"] = Base64(cipher);
  outer["i"] = ByteArrayToString(derived.iv);
  outer["s"] = ByteArrayToString(salt);
  // The temporary string from dump lives until the end of this statement, long enough for the view
  // that Bytes makes of it.
  return Base64(Bytes(outer.dump()));
}

}  // namespace Quenfold
