#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace qftest {

// The game running headless on the real clock, its log read as it comes.
class GameProcess {
 public:
  GameProcess(const char* binary, const std::vector<std::string>& args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<std::string> all = {binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, binary, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    fd_ = out[0];
    reader_ = std::thread([this] { Read(); });
  }
  ~GameProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) ::close(fd_);
  }

  bool Started() const { return pid_ > 0; }

  // Waits (on the log, never a sleep) until it holds the text; false when the game ended first
  // or the limit passed.
  bool WaitFor(const std::string& text, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return log_.find(text) != std::string::npos || ended_; }) &&
           log_.find(text) != std::string::npos;
  }

  // Waits until the log holds the text `count` times.
  bool WaitForCount(const std::string& text, std::size_t count, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return CountLocked(text) >= count || ended_; }) && CountLocked(text) >= count;
  }
  std::size_t Count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return CountLocked(text);
  }

  // Asks it to quit as a player would (it saves its screenshot on the way); its exit code. The log
  // then holds all it wrote: what it wrote last may still have been in the pipe when it ended, and
  // a check that a line never came must not pass for not having read it yet.
  int Stop() {
    if (pid_ <= 0) return -1;  // kill(-1) would reach every process we may signal
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    if (reader_.joinable()) reader_.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The same, but a game that has not ended within the limit is killed: -2. The wait is on its
  // output closing, never a sleep.
  int StopWithin(std::chrono::seconds limit) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    bool ended = false;
    {
      std::unique_lock lock(mutex_);
      ended = changed_.wait_for(lock, limit, [&] { return ended_; });
    }
    if (!ended) ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    if (reader_.joinable()) reader_.join();
    if (!ended) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Sends the signal and waits for the end; the signal that ended it, or -1 when it exited.
  int EndWithSignal(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    if (reader_.joinable()) reader_.join();
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  }

  bool Logged(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return log_.find(text) != std::string::npos;
  }
  // All of it so far.
  std::string FullLog() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  // Its end, for a failure's message.
  std::string Log() const {
    std::lock_guard lock(mutex_);
    return log_.size() > 6000 ? log_.substr(log_.size() - 6000) : log_;
  }

 private:
  std::size_t CountLocked(const std::string& text) const {
    std::size_t found = 0;
    for (std::size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + text.size())) ++found;
    return found;
  }

  void Read() {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      std::lock_guard lock(mutex_);
      if (n <= 0) {
        ended_ = true;
        changed_.notify_all();
        return;
      }
      log_.append(buffer, static_cast<std::size_t>(n));
      changed_.notify_all();
    }
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  bool exited_ = false;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string log_;
  bool ended_ = false;
};

}  // namespace qftest
