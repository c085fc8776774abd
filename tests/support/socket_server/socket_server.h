#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include "qf_build_paths.h"

extern char** environ;

namespace qftest {

// The test Socket.IO server (server.js beside this file), started by a test on a loopback port of
// its own and stopped with it. Commands go to its stdin and wait for its "ok"; the events it
// heard are kept in order. Needs `scripts/setup` to have installed its node modules.
class SocketServer {
 public:
  SocketServer() {
    const std::filesystem::path dir = std::filesystem::path(QF_TEST_CERTS_DIR) / ".." / ".." / "socket_server";
    if (!std::filesystem::exists(dir / "node_modules" / "socket.io"))
      throw std::runtime_error("The test socket server is not installed: run scripts/setup");
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string script = (dir / "server.js").string();
    const std::string certs = QF_TEST_CERTS_DIR;
    std::vector<char*> argv{const_cast<char*>("node"), const_cast<char*>(script.c_str()),
                            const_cast<char*>(certs.c_str()), nullptr};
    const int spawned = ::posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
      ::close(in[1]);
      ::close(out[0]);
      throw std::runtime_error("cannot start node");
    }
    stdin_ = in[1];
    stdout_ = out[0];
    reader_ = std::thread([this] { Read(); });
    const std::string first = WaitForLine([](const std::string& line) { return line.rfind("port ", 0) == 0; });
    if (first.empty()) throw std::runtime_error("the test socket server did not start");
    port_ = std::stoi(first.substr(5));
  }

  ~SocketServer() {
    ::close(stdin_);  // the server exits when its input ends
    int status = 0;
    if (::waitpid(pid_, &status, 0) < 0) ::kill(pid_, SIGKILL);
    reader_.join();
    ::close(stdout_);
  }

  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  int Port() const { return port_; }
  // The host as the game's "socket_io_url" names it.
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

  // Sends a command and waits for its answer; returns what follows "ok <command>".
  std::string Command(const std::string& line) {
    const std::string name = line.substr(0, line.find(' '));
    const std::string text = line + "\n";
    if (::write(stdin_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      throw std::runtime_error("the test socket server is gone");
    const std::string answer =
        WaitForLine([&](const std::string& l) { return l == "ok " + name || l.rfind("ok " + name + " ", 0) == 0; });
    if (answer.empty()) throw std::runtime_error("no answer to " + line);
    return answer.size() > name.size() + 4 ? answer.substr(name.size() + 4) : std::string();
  }

  // The events heard so far, each {"event": name, ...}.
  std::vector<nlohmann::json> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::size_t CountEvents(const std::string& name) const {
    std::size_t n = 0;
    for (const nlohmann::json& e : Events()) n += e.value("event", "") == name;
    return n;
  }

  // Runs `frame` until `done` holds, waiting on the server between frames for at most a frame's
  // time, so the game's clock never runs ahead of the server's answers even on a loaded machine;
  // false after twenty seconds.
  bool RunUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frame();
      WaitForOutput(std::chrono::milliseconds(17));
    }
    return true;
  }

  // Waits (on a condition, never a sleep) until the server writes a line or the limit passes.
  void WaitForOutput(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    const std::size_t seen = lineCount_;
    changed_.wait_for(lock, limit, [&] { return lineCount_ != seen || ended_; });
  }

 private:
  template <typename Match>
  std::string WaitForLine(Match match) {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        if (match(*it)) {
          std::string found = *it;
          lines_.erase(it);
          return found;
        }
      }
      if (ended_ || changed_.wait_until(lock, deadline) == std::cv_status::timeout) return {};
    }
  }

  void Read() {
    std::string pending;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(stdout_, buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t end;
      while ((end = pending.find('\n')) != std::string::npos) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        std::lock_guard lock(mutex_);
        ++lineCount_;
        if (line.rfind("event ", 0) == 0) {
          events_.push_back(nlohmann::json::parse(line.substr(6), nullptr, false));
        } else {
          lines_.push_back(std::move(line));
        }
        changed_.notify_all();
      }
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }

  pid_t pid_ = 0;
  int stdin_ = -1;
  int stdout_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> lines_;
  std::vector<nlohmann::json> events_;
  std::size_t lineCount_ = 0;
  bool ended_ = false;
  std::thread reader_;
};

}  // namespace qftest
