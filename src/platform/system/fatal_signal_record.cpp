#include "platform/system/fatal_signal_record.h"

#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

// The stack library is linked, not compiled into each user.
#define BOOST_STACKTRACE_LINK
#define BOOST_STACKTRACE_DYN_LINK
#include <boost/stacktrace/safe_dump_to.hpp>

namespace platform {

namespace {

// What the handler needs, made before any signal can come: the file's name and the loaded
// libraries' address ranges, so a frame is told as library and offset, which a later run can look
// up (the addresses themselves change from run to run).
constexpr std::size_t kMaxModules = 256;
constexpr std::size_t kMaxFrames = 64;
struct LoadedModule {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  char name[256] = {};
};
struct SignalState {
  char file[4096] = {};
  LoadedModule modules[kMaxModules];
  std::size_t moduleCount = 0;
  void* frames[kMaxFrames] = {};
  bool installed = false;
};
SignalState& Signals() {
  static SignalState state;
  return state;
}

int AddModule(dl_phdr_info* info, std::size_t, void* data) {
  auto* state = static_cast<SignalState*>(data);
  if (state->moduleCount >= kMaxModules) return 1;
  std::uintptr_t lowest = UINTPTR_MAX;
  std::uintptr_t highest = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    lowest = std::min<std::uintptr_t>(lowest, info->dlpi_addr + header.p_vaddr);
    highest = std::max<std::uintptr_t>(highest, info->dlpi_addr + header.p_vaddr + header.p_memsz);
  }
  if (highest == 0) return 0;
  LoadedModule& module = state->modules[state->moduleCount++];
  module.start = lowest;
  module.end = highest;
  // The program itself has no name here: its file's is taken.
  char program[1024] = {};
  const char* name = info->dlpi_name;
  if (name == nullptr || name[0] == '\0') {
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof(program) - 1);
    name = length > 0 ? program : "program";
  }
  const char* base = std::strrchr(name, '/');
  std::strncpy(module.name, base != nullptr ? base + 1 : name, sizeof(module.name) - 1);
  return 0;
}

// Async-signal-safe writing: no allocation, no stdio.
void WriteText(int fd, const char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0) {
    const ssize_t n = ::write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

void WriteNumber(int fd, std::uintptr_t value, unsigned base) {
  char digits[32];
  std::size_t at = sizeof(digits);
  digits[--at] = '\0';
  do {
    const unsigned digit = static_cast<unsigned>(value % base);
    digits[--at] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    value /= base;
  } while (value != 0 && at > 0);
  WriteText(fd, digits + at);
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnFatalSignal(int signal) {
  SignalState& state = Signals();
  const int fd = ::open(state.file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    WriteText(fd, "Fatal signal ");
    WriteNumber(fd, static_cast<std::uintptr_t>(signal), 10);
    WriteText(fd, " (");
    WriteText(fd, SignalName(signal));
    WriteText(fd, ")\n");
    const std::size_t count = boost::stacktrace::safe_dump_to(1, state.frames, sizeof(state.frames));
    for (std::size_t i = 0; i < count && i < kMaxFrames && state.frames[i] != nullptr; ++i) {
      const auto address = reinterpret_cast<std::uintptr_t>(state.frames[i]);
      WriteText(fd, "#");
      WriteNumber(fd, i, 10);
      WriteText(fd, " ");
      const LoadedModule* module = nullptr;
      for (std::size_t m = 0; m < state.moduleCount && module == nullptr; ++m) {
        if (address >= state.modules[m].start && address < state.modules[m].end) module = &state.modules[m];
      }
      if (module != nullptr) {
        WriteText(fd, module->name);
        WriteText(fd, "+0x");
        WriteNumber(fd, address - module->start, 16);
      } else {
        WriteText(fd, "0x");
        WriteNumber(fd, address, 16);
      }
      WriteText(fd, "\n");
    }
    ::close(fd);
  }
  // The default action of the signal, as if nothing had caught it.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void FatalSignalRecord::Install(const std::string& file) {
  SignalState& state = Signals();
  std::strncpy(state.file, file.c_str(), sizeof(state.file) - 1);
  state.moduleCount = 0;
  dl_iterate_phdr(AddModule, &state);
  if (state.installed) return;
  state.installed = true;
  // A stack of its own, so an overflowed stack can still be written.
  static std::vector<char> alternate(64 * 1024);
  stack_t stack{};
  stack.ss_sp = alternate.data();
  stack.ss_size = alternate.size();
  ::sigaltstack(&stack, nullptr);
  for (const int signal : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

std::string FatalSignalRecord::Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text;
  // A record is a few kilobytes; anything far larger is not one.
  char buffer[4096];
  while (in && text.size() < (64u << 10)) {
    in.read(buffer, sizeof(buffer));
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

void FatalSignalRecord::Remove(const std::string& file) { ::unlink(file.c_str()); }

}  // namespace platform
