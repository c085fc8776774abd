/*
 * Turns the raw query of a request back into the JSON payload in three stages (form decoding,
 * strict Base64, parsing) and keeps either the payload with its answer or the reason it was
 * refused. The decoding stages report failure by throwing std::runtime_error or a parse error,
 * which the route handler catches and answers with 400. The handler and the test's calls share the
 * script, the decider and the records, all under one mutex. Each recorded batch wakes a waiting
 * test.
 */
#include "support/net/analytics_service.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qftest {

namespace {

using OJson = nlohmann::ordered_json;

int HexDigitOfQuery(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%2B" becomes 2 * 16 + 11 = 43, a plus sign, while a bare "+" becomes a blank, which the Base64
// stage then refuses. That is how a sender that forgot to percent-encode shows up.
std::string FormDecode(const std::string& raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 throws.
      if (i + 2 >= raw.size()) throw std::runtime_error("cut percent escape");
      const int high = HexDigitOfQuery(raw[i + 1]);
      const int low = HexDigitOfQuery(raw[i + 2]);
      if (high < 0 || low < 0) throw std::runtime_error("bad percent escape");
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Standard alphabet, padded, nothing else allowed.
std::string StrictBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) throw std::runtime_error("Base64 length is not a multiple of 4");
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int digits[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding is accepted just in the last two places of the last group; an "=" anywhere else
      // falls through to the checks below and throws.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        digits[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0) throw std::runtime_error("Base64 digit after padding");
      digits[k] = Base64Digit(c);
      if (digits[k] < 0) throw std::runtime_error(std::string("not a Base64 character: '") + c + "'");
    }
    // Four digits of 6 bits make 3 bytes, less one for each padding sign. "TQ==" has the digits
    // 19, 16, 0, 0; the top byte is 19 * 4 + 1 = 77, "M", and the other two are left out.
    const unsigned bits = (digits[0] << 18) | (digits[1] << 12) | (digits[2] << 6) | digits[3];
    out += static_cast<char>((bits >> 16) & 0xFF);
    if (padding < 2) out += static_cast<char>((bits >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(bits & 0xFF);
  }
  return out;
}

}  // namespace

AnalyticsService::AnalyticsService(std::string path) : path_(std::move(path)) {
  server_.ExpectClientParameters(false);
  server_.Route(path_, [this](const LoopbackServer::Request& request, int) { return Answer(request); });
}

// Replaces whatever is left of an earlier script.
void AnalyticsService::Script(std::vector<LoopbackServer::Reply> replies) {
  std::lock_guard lock(mutex_);
  script_.assign(replies.begin(), replies.end());
}

void AnalyticsService::Decide(Decider decider) {
  std::lock_guard lock(mutex_);
  decider_ = std::move(decider);
}

OJson AnalyticsService::DecodeData(const std::string& rawQuery) {
  std::optional<std::string> raw;
  std::size_t start = 0;
  // An empty query still takes one turn with an empty pair, then ends at the missing-parameter
  // error below.
  while (start <= rawQuery.size()) {
    std::size_t end = rawQuery.find('&', start);
    if (end == std::string::npos) end = rawQuery.size();
    const std::string pair = rawQuery.substr(start, end - start);
    if (pair.rfind("data=", 0) == 0) {
      if (raw) throw std::runtime_error("two data parameters");
      raw = pair.substr(5);
    } else if (!pair.empty()) {
      throw std::runtime_error("unexpected parameter " + pair.substr(0, pair.find('=')));
    }
    start = end + 1;
  }
  if (!raw) throw std::runtime_error("no data parameter");
  return OJson::parse(StrictBase64(FormDecode(*raw)));
}

LoopbackServer::Reply AnalyticsService::Answer(const LoopbackServer::Request& request) {
  const std::size_t mark = request.target.find('?');
  const std::string query = mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
  std::lock_guard lock(mutex_);
  OJson payload;
  try {
    if (request.method != "GET") throw std::runtime_error("method " + request.method);
    payload = DecodeData(query);
  } catch (const std::exception& e) {
    // A refused request uses up no scripted reply and does not wake WaitUntil.
    problems_.push_back(e.what());
    return LoopbackServer::Reply::Status(400, "bad data");
  }
  std::optional<LoopbackServer::Reply> reply;
  if (!script_.empty()) {
    reply = script_.front();
    script_.pop_front();
  } else if (decider_) {
    // The decider runs with the mutex held, so it must not call back into methods that lock it,
    // such as Batches.
    reply = decider_(payload);
  }
  if (!reply) reply = LoopbackServer::Reply::Ok("");
  // A reply of another kind than Normal is recorded as -1, so the default filter of Events passes
  // over it.
  batches_.push_back({std::move(payload), reply->kind == LoopbackServer::Reply::Kind::Normal ? reply->status : -1});
  changed_.notify_all();
  return *reply;
}

std::vector<AnalyticsService::Batch> AnalyticsService::Batches() const {
  std::lock_guard lock(mutex_);
  return batches_;
}

std::vector<OJson> AnalyticsService::Events(const std::vector<int>& statuses) const {
  std::lock_guard lock(mutex_);
  std::vector<OJson> events;
  for (const Batch& batch : batches_) {
    if (std::find(statuses.begin(), statuses.end(), batch.status) == statuses.end()) continue;
    // at() throws when a selected payload has no "e".
    for (const OJson& e : batch.payload.at("e")) events.push_back(e);
  }
  return events;
}

bool AnalyticsService::WaitUntil(const std::function<bool(const std::vector<Batch>&)>& done,
                                 std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The condition also runs under the mutex and must judge by the batches it is handed. It is
  // checked once at the start, so batches that came earlier count.
  return changed_.wait_for(lock, limit, [&] { return done(batches_); });
}

std::vector<std::string> AnalyticsService::Problems() const {
  std::lock_guard lock(mutex_);
  return problems_;
}

}  // namespace qftest
