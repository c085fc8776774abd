/*
 * Builds JSON answers in memory and hands ready-made replies to a loopback server under paths made
 * from a project code. The generated tests pass through the same serialiser as hand-written ones,
 * so both have one shape.
 */
#include "support/net/split_test_routes.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace qftest {

std::string SplitTestPayloads::Of(const std::vector<Test>& tests) {
  // Starting from an explicit array makes an empty list come out as {"data":[]}, where a
  // default-made value would give null.
  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (const Test& test : tests) {
    nlohmann::ordered_json res = nlohmann::ordered_json::array();
    for (const Resource& resource : test.res) res.push_back({{"n", resource.name}, {"v", resource.value}});
    data.push_back({{"slug", test.slug}, {"ver", test.version}, {"refs", test.refs}, {"res", res}});
  }
  return nlohmann::ordered_json{{"data", data}}.dump();
}

std::string SplitTestPayloads::Many(int count, int resources) {
  std::vector<Test> tests;
  for (int i = 0; i < count; ++i) {
    // With two resources, test 8 gets slug t8, version 8, ref1 (8 % 7) and the values 800 and 801.
    // Past 100 resources values repeat: t0_r100 and t1_r0 both hold 100.
    Test test{"t" + std::to_string(i), i, {"ref" + std::to_string(i % 7)}, {}};
    for (int j = 0; j < resources; ++j) {
      test.res.push_back({"t" + std::to_string(i) + "_r" + std::to_string(j), std::to_string(i * 100 + j)});
    }
    tests.push_back(std::move(test));
  }
  return Of(tests);
}

std::string SplitTestRoutes::AbTestsPath(const std::string& project) { return "/" + project + "/v1/AbTests"; }
std::string SplitTestRoutes::ConfigurationsPath(const std::string& project) {
  return "/" + project + "/v1/Configurations";
}

void SplitTestRoutes::AnswerAbTests(LoopbackServer& server, const std::string& project,
                                    std::vector<LoopbackServer::Reply> replies) {
  server.Replies(AbTestsPath(project), std::move(replies));
}

void SplitTestRoutes::AnswerConfigurations(LoopbackServer& server, const std::string& project,
                                           std::vector<LoopbackServer::Reply> replies) {
  server.Replies(ConfigurationsPath(project), std::move(replies));
}

}  // namespace qftest
