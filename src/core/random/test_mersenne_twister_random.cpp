/*
 * Draws twice from one QFRandom when the behaviour starts and writes both numbers to the log;
 * nothing here compares them, so the log has to be read.
 */
#include "core/random/test_mersenne_twister_random.h"

#include <string>

#include "core/random/qf_random.h"
#include "platform/system/log_sink.h"

namespace Quenfold {

void TestMersenneTwisterRandom::Start() {
  QFBehaviour::Start();
  QFRandom random(4150);
  int first = random.Range(1, 100);
  int second = random.Range(1, 100);
  platform::LogSink::Write(platform::LogLevel::Info, "random = " + std::to_string(first));
  platform::LogSink::Write(platform::LogLevel::Info, "new random = " + std::to_string(second));
}

}  // namespace Quenfold
