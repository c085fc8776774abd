// Start-up of the built game, headless, as a child process: from the spawn to the line that says
// the first round is playable, on a fresh data folder and on one a climb has used; wall time, and
// the CPU of the child's threads up to that line. The game is then asked to quit. Beside them,
// the same binary asked for its usage, which it prints and exits: loading and starting the
// process and nothing of the game. Each reports the machine's load (the 1-minute average at its
// end): start-up times only compare at like loads.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPlayable = "Start-up: round playable after ";

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
};

// The game with `args`, its standard output read through a pipe, its errors dropped.
Child Spawn(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all{QF_APP_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  Child child;
  const int rc = ::posix_spawn(&child.pid, QF_APP_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    return {};
  }
  child.out = ::fdopen(pipeFds[0], "r");
  return child;
}

// The exit status; with `cpu`, the CPU seconds the child had in all.
int Wait(Child& child, double* cpu = nullptr) {
  if (child.out != nullptr) std::fclose(child.out);
  int status = 0;
  rusage usage{};
  ::wait4(child.pid, &status, 0, &usage);
  if (cpu != nullptr) {
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    *cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  }
  return status;
}

// The CPU the child's live threads have had, in seconds (the scheduler's nanoseconds: the
// process's tick counts are too coarse for a start-up).
double ChildCpuSeconds(pid_t pid) {
  double total = 0.0;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (in >> ns) total += static_cast<double>(ns) * 1e-9;
  }
  return total;
}

void ReportLoad(benchmark::State& state) {
  double load = 0.0;
  if (::getloadavg(&load, 1) == 1) state.counters["load"] = load;
}

fs::path TempFolder(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data());
}

struct Start {
  double wall = 0.0;
  double cpu = 0.0;
  double reported = 0.0;  // the game's own count, from its main
};

// One start on `data`, up to the playable round.
std::optional<Start> StartOnce(const fs::path& data, std::string* why) {
  const auto spawned = Clock::now();
  Child child = Spawn({"--headless", "--frames", "1000000", "--data-dir", data.string()});
  if (child.pid < 0) {
    *why = "cannot start the game";
    return std::nullopt;
  }
  std::optional<Start> start;
  char line[512];
  while (std::fgets(line, sizeof line, child.out) != nullptr) {
    const std::string text = line;
    if (text.rfind(kPlayable, 0) != 0) continue;
    start = Start{std::chrono::duration<double>(Clock::now() - spawned).count(), ChildCpuSeconds(child.pid),
                  std::stod(text.substr(std::char_traits<char>::length(kPlayable)))};
    break;
  }
  ::kill(child.pid, SIGTERM);
  Wait(child);
  if (!start) *why = "the game ended before a round was playable";
  return start;
}

void RunStarts(benchmark::State& state, const std::optional<fs::path>& used) {
  const fs::path root = TempFolder("qf-bench-start");
  double cpu = 0.0, reported = 0.0;
  int run = 0;
  for (auto _ : state) {
    const fs::path data = root / std::to_string(run++);
    if (used) fs::copy(*used, data, fs::copy_options::recursive);
    std::string why;
    std::optional<Start> start = StartOnce(data, &why);
    if (!start) {
      state.SkipWithError(why.c_str());
      break;
    }
    state.SetIterationTime(start->wall);
    cpu += start->cpu;
    reported += start->reported;
    fs::remove_all(data);
  }
  fs::remove_all(root);
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["game_ms"] = benchmark::Counter(reported, benchmark::Counter::kAvgIterations);
  ReportLoad(state);
}

void BM_StartToPlayableRoundFreshData(benchmark::State& state) { RunStarts(state, std::nullopt); }
BENCHMARK(BM_StartToPlayableRoundFreshData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// A folder a climb of a few autoplayed rounds has written, copied afresh for each start.
void BM_StartToPlayableRoundUsedData(benchmark::State& state) {
  const fs::path used = TempFolder("qf-bench-used");
  Child climb = Spawn({"--headless", "--frames", "3000", "--time-scale", "20", "--debug", "Game/AutoPlay/ON",
                       "--data-dir", used.string()});
  char line[512];
  int rounds = 0;
  while (climb.out != nullptr && std::fgets(line, sizeof line, climb.out) != nullptr) {
    if (std::string(line).rfind("Orlun round:", 0) == 0) ++rounds;
  }
  const int status = Wait(climb);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || rounds == 0) {
    state.SkipWithError("the climb that uses the folder failed");
  } else {
    RunStarts(state, used);
    state.counters["rounds_before"] = rounds;
  }
  fs::remove_all(used);
}
BENCHMARK(BM_StartToPlayableRoundUsedData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_ReferenceStartAndExit(benchmark::State& state) {
  double cpu = 0.0;
  for (auto _ : state) {
    const auto spawned = Clock::now();
    Child child = Spawn({"--help"});
    if (child.pid < 0) {
      state.SkipWithError("cannot start the game");
      break;
    }
    char line[512];
    while (std::fgets(line, sizeof line, child.out) != nullptr) {
    }
    double used = 0.0;
    Wait(child, &used);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - spawned).count());
    cpu += used;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  ReportLoad(state);
}
BENCHMARK(BM_ReferenceStartAndExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
