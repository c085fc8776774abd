#pragma once

#include <string>
#include <vector>

#include "support/net/loopback_server.h"

namespace qftest {

// Payloads of the split-test and configuration service, as the game API sends them.
struct SplitTestPayloads {
  struct Resource {
    std::string name;
    std::string value;
  };
  struct Test {
    std::string slug;
    int version = 1;
    std::vector<std::string> refs;
    std::vector<Resource> res;
  };
  static std::string Of(const std::vector<Test>& tests);
  // `count` tests of `resources` values each, every name unique ("t<i>_r<j>").
  static std::string Many(int count, int resources = 1);
};

// The two paths of the service on a loopback server, for the project code `project` (lower case).
struct SplitTestRoutes {
  static std::string AbTestsPath(const std::string& project);
  static std::string ConfigurationsPath(const std::string& project);
  static void AnswerAbTests(LoopbackServer& server, const std::string& project,
                            std::vector<LoopbackServer::Reply> replies);
  static void AnswerConfigurations(LoopbackServer& server, const std::string& project,
                                   std::vector<LoopbackServer::Reply> replies);
};

}  // namespace qftest
