#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace qftest {

// One run of the game binary: its exit code (-1 when it did not exit by itself) and its output.
struct GameRun {
  int exitCode = -1;
  std::string out;
  std::string err;

  std::string Log() const { return out + err; }
  // The end of the log, short enough for a failure message.
  std::string Tail(std::size_t length = 4000) const {
    const std::string log = Log();
    return log.substr(log.size() > length ? log.size() - length : 0);
  }
};

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `binary` with `args`, its output kept in `logDir` ("out.txt", "err.txt") until it ends.
inline GameRun RunGame(const char* binary, const std::vector<std::string>& args, const std::filesystem::path& logDir) {
  const std::filesystem::path out = logDir / "out.txt";
  const std::filesystem::path err = logDir / "err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all = {binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  GameRun run;
  pid_t pid = -1;
  if (posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // As a shell tells it: a game ended by a signal reads 128 + its number.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

}  // namespace qftest
