/*
 * Checks the encrypted envelope that carries request parameters: first against known values with a
 * fixed salt, then by opening freshly salted envelopes with the test server's own decoder. The
 * remaining tests cover salt contents, the empty dictionary, absent inputs and text that is not
 * UTF-8.
 */
#include "net/web/web_request_encryption.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/exceptions.h"
#include "support/net/loopback_server.h"

using namespace Quenfold;

namespace {

// The values of tests/net/data/envelope_kat.txt, made by the openssl command-line tool.
std::map<std::string, std::string> KnownAnswer() {
  // The path is relative, so the tests must run from the source root. A file that cannot be opened
  // gives an empty map, which the size check in the caller catches.
  std::ifstream in("tests/net/data/envelope_kat.txt");
  std::map<std::string, std::string> values;
  for (std::string line; std::getline(in, line);) {
    // Splits at the first equals sign only, so Base64 padding stays in the value: "cipher=QQ=="
    // gives the key "cipher" and the value "QQ==".
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

WebRequestEncryption::Salt SaltOf(const std::string& hex) {
  WebRequestEncryption::Salt salt{};
  // Two hex digits make one byte: "0fa0" gives 0x0f, then 0xa0. The text must hold at least two
  // digits for each salt byte.
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  return salt;
}

// The order of the entries matters, as the JSON made from them is compared byte for byte. The
// second value holds quotes of its own, which exercises escaping.
const StringDictionary kParameters{
    {"game", "DEV_ORL1"}, {"json", "{ \"q\":\"12\"}"}, {"client_timestamp", "1700000123"}};

TEST(WebRequestEncryption, MatchesTheOpensslToolByteForByte) {
  const auto kat = KnownAnswer();
  ASSERT_EQ(kat.size(), 7u) << "test data missing";
  const auto salt = SaltOf(kat.at("salt"));

  const auto derived = WebRequestEncryption::DeriveKeyAndIV(kat.at("passphrase"), salt);
  EXPECT_EQ(WebRequestEncryption::ByteArrayToString(derived.key), kat.at("key"));
  EXPECT_EQ(WebRequestEncryption::ByteArrayToString(derived.iv), kat.at("iv"));
  EXPECT_EQ(WebRequestEncryption::InnerJson(kParameters), kat.at("plain"));
  EXPECT_EQ(WebRequestEncryption::Base64(
                WebRequestEncryption::EncryptStringToBytesAes(kat.at("plain"), derived.key, derived.iv)),
            kat.at("cipher"));
  // Passing the salt makes the result repeatable; the overload without it, used below, gives a
  // different envelope on each call.
  EXPECT_EQ(WebRequestEncryption::OpenSSLEncrypt(kParameters, kat.at("passphrase"), salt), kat.at("envelope"));
}

TEST(WebRequestEncryption, EachEnvelopeHasItsOwnSaltAndOpensToTheSameParameters) {
  const std::string a = WebRequestEncryption::OpenSSLEncrypt(kParameters, "123");
  const std::string b = WebRequestEncryption::OpenSSLEncrypt(kParameters, "123");
  EXPECT_NE(a, b);
  for (const std::string& envelope : {a, b}) {
    const qftest::OpenedEnvelope opened = qftest::OpenEnvelope(envelope, "123");
    EXPECT_EQ(opened.innerText, WebRequestEncryption::InnerJson(kParameters));
    // The IV carried in the envelope must equal the one derived from passphrase and salt.
    EXPECT_EQ(opened.ivHex, opened.derivedIvHex);
  }
  // A wrong key still meets valid padding about once in 256, so only the text tells.
  std::string wrong;
  // Opening with the wrong passphrase may throw or may return garbage. Either way the text differs
  // from the real parameters, since it stays empty after a throw.
  try {
    wrong = qftest::OpenEnvelope(a, "124").innerText;
  } catch (const std::runtime_error&) {
  }
  EXPECT_NE(wrong, WebRequestEncryption::InnerJson(kParameters)) << "the wrong passphrase does not open it";
}

TEST(WebRequestEncryption, SaltsNeverHoldAZeroByte) {
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) {
    const auto salt = WebRequestEncryption::NewSalt();
    for (std::uint8_t byte : salt) ASSERT_NE(byte, 0);
    seen.insert(WebRequestEncryption::ByteArrayToString(salt));
  }
  // Tolerates a few repeats among the 2000 salts, but fails if the generator keeps returning the
  // same ones.
  EXPECT_GT(seen.size(), 1990u);
}

TEST(WebRequestEncryption, AnEmptyDictionaryEncryptsTheTwoCharacterObject) {
  EXPECT_EQ(WebRequestEncryption::InnerJson({}), "{}");
  EXPECT_EQ(qftest::OpenEnvelope(WebRequestEncryption::OpenSSLEncrypt({}, "000"), "000").innerText, "{}");
}

TEST(WebRequestEncryption, MissingInputsAreNamed) {
  const std::array<std::uint8_t, 32> key{1};
  const std::array<std::uint8_t, 16> iv{1};
  struct Case {
    std::string plain;
    std::span<const std::uint8_t> key;
    std::span<const std::uint8_t> iv;
    const char* name;
  };
  // Each row leaves out exactly one input, so the name in the exception can only refer to that
  // one.
  for (const Case& c : {Case{"", key, iv, "plainText"}, Case{"x", {}, iv, "key"}, Case{"x", key, {}, "iv"}}) {
    try {
      WebRequestEncryption::EncryptStringToBytesAes(c.plain, c.key, c.iv);
      ADD_FAILURE() << c.name;
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), c.name);
    }
  }
}

TEST(WebRequestEncryption, TextThatIsNotUtf8CannotBeEnveloped) {
  // The byte 0xc3 opens a two-byte UTF-8 sequence, but the bracket after it is no continuation
  // byte.
  EXPECT_ANY_THROW(WebRequestEncryption::OpenSSLEncrypt({{"k", "\xc3("}}, "123"));
}

TEST(WebRequestEncryption, BytesAsLowerCaseHex) {
  const std::uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
  // Each byte takes two digits with its leading zero kept, so 0x0f gives "0f".
  EXPECT_EQ(WebRequestEncryption::ByteArrayToString(bytes), "000fa0ff");
}

}  // namespace
