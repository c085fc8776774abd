// The game's command line.
#include "options.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "core/app/debug_command_line.h"
#include "core/app/qf_module_bundle.h"
#include "platform/display/window.h"
#include "platform/system/file_write.h"
#include "platform/system/resources.h"

namespace Quenfold::App {

namespace {

// The variant a run gets when the command line has no --variant. ParseOptions stores it without
// looking it up in VariantNames; a name given by the player does get that check.
constexpr const char* kDefaultVariant = "orlun";
// A frame at this scale is cut into a few hundred steps; more would only spend the processor.
constexpr float kMaxTimeScale = 1000.0f;

// The variants the build ships: one bundle of modules each in resources/modules/, by name.
std::vector<std::string> VariantNames() {
  // A missing or unreadable folder sets `ec` and leaves the loop nothing to visit, so the result
  // is an empty list, which Listed prints as "none" and against which every --variant is refused.
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(platform::Resources::Root() / QFModuleBundle::kResourceFolder, ec)) {
    // Errors of a single entry go here: an entry whose type cannot be read counts as not a file
    // and is passed over. The stem is the name the player types, so orlun.json becomes "orlun".
    std::error_code kind;
    if (entry.path().extension() == ".json" && entry.is_regular_file(kind)) names.push_back(entry.path().stem().string());
  }
  // Directory iteration promises no order; sorting keeps the usage text and the error message the
  // same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  // The separator goes in front of each name but the first, told by the text still being empty:
  // "a" and "b" give "a, b".
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

// The flags as a table of name, value and what it does; the README's table of flags is the same.
void PrintUsage(std::FILE* to) {
  struct Flag {
    const char* name;
    const char* value;
    // Owned, because several rows are joined at run time from the variants, the scenes and the
    // window defaults; the other two fields point at literals.
    std::string what;
  };
  // Default-constructed to read the window's own width and height, so the table follows them when
  // they change.
  const platform::Window::Options window;
  const std::vector<Flag> flags = {
      {"--variant", "NAME", "the variant to boot: " + Listed(VariantNames()) + " (default " + kDefaultVariant + ")"},
      {"--data-dir", "DIR", "the folder for saved data"},
      {"--headless", "", "run without a window"},
      {"--frames", "N", "stop after N frames (headless: as fast as they go)"},
      {"--screenshot", "FILE", "save a PNG of the screen after the last frame"},
      {"--window", "WxH", "open the window W by H points (default " + std::to_string(window.width) + "x" +
                              std::to_string(window.height) + ")"},
      {"--time-scale", "X", "run the frame clock X times as fast (default 1, at most 1000)"},
      {"--scene", "NAME", "open a development scene: " + Listed(Launches::SceneNames())},
      {"--deal", "N", "the deal of the board test scenes (default 1)"},
      {"--floor", "N", "the floor the orlun scene stands on (default 1)"},
      {"--seed", "N", "the run seed of the orlun scenes (default 4242)"},
      {"--climb", "S", "the orlun scene wins a floor every S seconds"},
      {"--debug", "PATH", "run a debug command once the game has loaded and after each round start (PATH=TEXT "
                          "gives it its text); repeatable; development builds only"},
      {"--server", "URL", "the game's service at URL (http:// or https://, a host and a port); development builds only"},
      {"--analytics", "URL", "the analytics service at URL (http:// or https://, a host, a port and a path); development builds only"},
      {"--server-ca", "FILE", "trust this certificate authority (PEM) for the service; development builds only"},
      {"--socket-server", "URL", "the persistent connection's Socket.IO server (wss://HOST[:PORT]); development builds only"},
      {"--help", "", "print this table"},
  };
  std::fprintf(to, "usage: quenfold [flags]\n");
  // The name column is exactly as wide as "--socket-server", 15 characters. A longer flag name
  // would push its own row out of line, so widen the column with it.
  for (const Flag& flag : flags) std::fprintf(to, "  %-15s %-5s %s\n", flag.name, flag.value, flag.what.c_str());
}

// A whole number of frames, or none when the text is not one (or does not fit).
std::optional<long> ParseFrames(const char* text) {
  // strtol sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would pass for ERANGE.
  errno = 0;
  char* end = nullptr;
  long frames = std::strtol(text, &end, 10);
  // `end == text` means no digits were read, as with an empty string; a character left at `end`
  // means trailing text, as in "12x". Zero is accepted and gives a run of no frames.
  if (end == text || *end != '\0' || errno == ERANGE || frames < 0) return std::nullopt;
  return frames;
}

// Width and height from "WxH", each a whole number from kMinWindowSide to kMaxWindowSide; none
// for any other text.
constexpr long kMinWindowSide = 100;
constexpr long kMaxWindowSide = 8192;
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  // Splits at the first x of either case: "1280x720" gives "1280" and "720". A second x, as in
  // "1x2x3", lands in the height text and fails its digit test.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto side = [](std::string_view digits) -> std::optional<int> {
    // The length cap keeps the sum at 99999 or less, so `value` cannot overflow before the range
    // test. Leading zeros count towards the five: "00100" is 100, while "000100" is refused.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    long value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
    return static_cast<int>(value);
  };
  std::optional<int> width = side(text.substr(0, x));
  std::optional<int> height = side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// "host[:port]" from "wss://host[:port]" (a trailing "/" allowed); none for any other text. The
// connection always speaks TLS, so no other scheme is taken.
std::optional<std::string> SocketServerHost(std::string_view url) {
  constexpr std::string_view scheme = "wss://";
  if (!url.starts_with(scheme)) return std::nullopt;
  std::string_view host = url.substr(scheme.size());
  if (host.ends_with('/')) host.remove_suffix(1);
  if (host.empty() || host.front() == ':' || host.find_first_of(" \t\r\n/?#@") != std::string_view::npos) return std::nullopt;
  // Everything after the first colon has to be the port, so "host:1:2" fails the digit test on
  // "1:2".
  if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // std::stoi throws on text without digits or on a number too large for int. The tests above
    // leave one to five digits, at most 99999, so neither can happen here.
    if (std::stoi(std::string(port)) == 0 || std::stoi(std::string(port)) > 65535) return std::nullopt;
  }
  return std::string(host);
}

// Empty when the text is a service address the game can call: http:// or https://, a host, an
// optional port from 1 to 65535 and an optional path; otherwise what is wrong with it.
std::string ServerUrlProblem(std::string_view url) {
  std::string_view rest = url;
  if (!(url.starts_with("http://") || url.starts_with("https://"))) return "it does not start with http:// or https://";
  // Steps past the scheme whichever of the two it was; `rest` then starts at the host.
  rest.remove_prefix(rest.find("://") + 3);
  if (url.find_first_of(" \t\r\n") != std::string_view::npos) return "it holds a space";
  // The authority ends at the first slash, question mark or hash. Without one, substr gets npos
  // and takes the whole rest. A path may therefore hold an @ or a colon without being read as a
  // user or a port.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return "it names a user";
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with('[')) {  // an IPv6 address
    // The colons inside the brackets belong to the address, so the port is looked for after the
    // closing one. For "[::1]:8080" `close` is 4, the colon stands at 5 and the port starts at 6.
    // A `close` of 1 is the empty "[]".
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return "its host is not a whole address";
    if (close + 1 < host.size()) {
      if (host[close + 1] != ':') return "its host is not a whole address";
      // When the colon is the last character, `close + 2` equals the size, for which substr
      // returns an empty view instead of throwing.
      port = host.substr(close + 2);
      if (port.empty()) return "its port is empty";
    }
    host = host.substr(0, close + 1);
  } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
    if (port.empty()) return "its port is empty";
  }
  if (host.empty()) return "it names no host";
  // An empty port now means that none was given, since a colon with nothing after it has already
  // returned. The length and digit tests come before std::stoi, which could throw without them.
  if (!port.empty()) {
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos ||
        std::stoi(std::string(port)) == 0 || std::stoi(std::string(port)) > 65535) {
      return "its port is not a number from 1 to 65535";
    }
  }
  return {};
}

// Empty when the file holds at least one certificate in PEM form, as the service's connections
// read it; otherwise what is wrong with it.
std::string CertificateFileProblem(const char* path) {
  constexpr std::uintmax_t kMaxBytes = 4u << 20;  // a bundle of every public authority is a few hundred KiB
  std::error_code ec;
  // With the error code overload, a path that does not exist gives false instead of an exception,
  // so it gets this same answer.
  if (!std::filesystem::is_regular_file(path, ec)) return "it is not a file";
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return "it cannot be read (" + ec.message() + ")";
  if (size == 0) return "it is empty";
  // The bound also keeps the buffer small and lets the size fit the int that BIO_new_mem_buf
  // takes.
  if (size > kMaxBytes) return "it is larger than any certificate file";
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return "it cannot be read";
  // The BIO reads straight from `text` and does not copy it, so `text` has to stay alive and
  // unchanged until the BIO is freed. Declaring it first ensures that, as locals are destroyed in
  // reverse order.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), BIO_free);
  if (!bio) return "it cannot be read";
  // Parses up to the first certificate, skipping other text before it; certificates further on in
  // a bundle are not examined.
  std::unique_ptr<X509, decltype(&X509_free)> certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                          X509_free);
  if (!certificate) return "it holds no certificate in PEM form";
  return {};
}

// Empty when a PNG can be written at the path; otherwise why not. Checked at start, so a bad
// path does not cost a whole run.
std::string ScreenshotPathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return "no file name given";
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "it is a folder";
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "shot.png" has no parent path, and an empty path is no directory; "."
  // stands for the current folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  // The save writes a temporary beside the file and renames it over: make one now, so a name
  // too long for the folder or a folder that takes no file (read-only, not ours) shows here.
  fs::path probe;
  // On success the descriptor and the file are this function's to release, so both go at once,
  // before the run starts.
  const int fd = platform::FileWrite::CreateTemporary(path, &probe);
  if (fd < 0) {
    // Relies on errno as CreateTemporary left it; a call put between the two could overwrite the
    // reason.
    if (errno == ENAMETOOLONG) return "its name is too long";
    return "no file can be written in the folder " + folder.string() + " (" + std::strerror(errno) + ")";
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace

// Reads the arguments in one pass and stops at the first mistake, having printed it; main then
// exits with code 2. A repeated flag replaces its earlier value, except --debug, which adds to a
// list. Values are checked as they are met, so nothing here depends on the order of the flags.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  options.launch.variant = kDefaultVariant;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Advances `i` past the value it returns, so the loop does not read that value as a flag. With
    // nothing left it returns null and leaves `i` alone, which is why the message below can still
    // name the flag through argv[i].
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--variant" || arg == "--data-dir" || arg == "--frames" || arg == "--screenshot" ||
               arg == "--scene" || arg == "--deal" || arg == "--floor" || arg == "--seed" || arg == "--climb" ||
               arg == "--debug" || arg == "--time-scale" || arg == "--window" || arg == "--server" ||
               arg == "--server-ca" || arg == "--socket-server" || arg == "--analytics") {
      const char* v = value();
      if (v == nullptr) {
        std::fprintf(stderr, "quenfold: %s needs a value\n", argv[i]);
        return std::nullopt;
      }
      if (arg == "--variant") {
        const std::vector<std::string> variants = VariantNames();
        const std::string_view name = v;
        if (std::find(variants.begin(), variants.end(), name) == variants.end()) {
          // Picks the wording alone; the name is refused either way. "orlun.json" holds a dot, so
          // the player is told to give a name and not a path.
          const bool pathLike = name.find_first_of("/\\.") != std::string_view::npos;
          std::fprintf(stderr, "quenfold: %s \"%s\"; the variants are: %s\n",
                       pathLike ? "--variant needs a variant's name, not a path like" : "unknown variant", v,
                       Listed(variants).c_str());
          return std::nullopt;
        }
        options.launch.variant = v;
      } else if (arg == "--data-dir") {
        // Taken unchecked: TakeDataFolder refuses an empty path and tests the folder itself.
        options.dataDir = v;
      } else if (arg == "--screenshot") {
        if (std::string why = ScreenshotPathProblem(v); !why.empty()) {
          std::fprintf(stderr, "quenfold: cannot save the screenshot %s: %s\n", v, why.c_str());
          return std::nullopt;
        }
        options.screenshot = v;
      } else if (arg == "--scene") {
        if (Launches::FindScene(v) == nullptr) {
          std::fprintf(stderr, "quenfold: unknown scene \"%s\"\n", v);
          return std::nullopt;
        }
        options.launch.scene = v;
      } else if (arg == "--deal" || arg == "--floor" || arg == "--seed") {
        char* end = nullptr;
        errno = 0;
        long number = std::strtol(v, &end, 10);
        // The upper bound is the largest std::int32_t, so the cast below loses nothing.
        if (end == v || *end != '\0' || errno == ERANGE || number < 0 || number > 2147483647L) {
          // `i` already stands on the value, so the flag's name is one place back.
          std::fprintf(stderr, "quenfold: %s needs a whole number, not \"%s\"\n", argv[i - 1], v);
          return std::nullopt;
        }
        (arg == "--deal" ? options.launch.deal : arg == "--floor" ? options.launch.floor : options.launch.seed) = static_cast<std::int32_t>(number);
      } else if (arg == "--debug") {
        // The normalized path serves as a test for emptiness; what is stored is the command as
        // parsed.
        if (DebugCommandLine::NormalizePath(DebugCommandLine::Parse(v).path).empty()) {
          std::fprintf(stderr, "quenfold: --debug needs a command path, not \"%s\"\n", v);
          return std::nullopt;
        }
        options.debugCommands.push_back(DebugCommandLine::Parse(v));
      } else if (arg == "--server") {
        const std::string_view url = v;
        if (std::string why = ServerUrlProblem(url); !why.empty()) {
          std::fprintf(stderr, "quenfold: --server needs an http:// or https:// address, not \"%s\": %s\n", v, why.c_str());
          return std::nullopt;
        }
        options.server = std::string(url.ends_with('/') ? url.substr(0, url.size() - 1) : url);
      } else if (arg == "--analytics") {
        const std::string_view url = v;
        if (!url.starts_with("http://") && !url.starts_with("https://")) {
          std::fprintf(stderr, "quenfold: --analytics needs an http:// or https:// address, not \"%s\"\n", v);
          return std::nullopt;
        }
        options.analyticsServer = std::string(url);
      } else if (arg == "--socket-server") {
        std::optional<std::string> host = SocketServerHost(v);
        if (!host) {
          std::fprintf(stderr, "quenfold: --socket-server needs a wss://HOST[:PORT] address, not \"%s\"\n", v);
          return std::nullopt;
        }
        // Holds "host" or "host:port" without the scheme, the form SocketServerHost returns.
        options.socketServer = host;
      } else if (arg == "--server-ca") {
        if (std::string why = CertificateFileProblem(v); !why.empty()) {
          std::fprintf(stderr, "quenfold: --server-ca needs a certificate file, not \"%s\": %s\n", v, why.c_str());
          return std::nullopt;
        }
        options.serverCa = v;
      } else if (arg == "--time-scale") {
        char* end = nullptr;
        const float scale = std::strtof(v, &end);
        // Written as !(scale > 0) because strtof accepts "nan", for which every comparison is
        // false: `scale <= 0` would let it through. Infinity falls to the upper bound.
        if (end == v || *end != '\0' || !(scale > 0.0f) || scale > kMaxTimeScale) {
          std::fprintf(stderr, "quenfold: --time-scale needs a number above 0 and at most %g, not \"%s\"\n",
                       kMaxTimeScale, v);
          return std::nullopt;
        }
        options.timeScale = scale;
      } else if (arg == "--window") {
        std::optional<std::pair<int, int>> size = ParseWindowSize(v);
        if (!size) {
          std::fprintf(stderr, "quenfold: --window needs WIDTHxHEIGHT, each from %ld to %ld, not \"%s\"\n",
                       kMinWindowSide, kMaxWindowSide, v);
          return std::nullopt;
        }
        options.window = size;
      } else if (arg == "--climb") {
        char* end = nullptr;
        const float seconds = std::strtof(v, &end);
        // The negated comparison turns away NaN along with zero and negative numbers.
        if (end == v || *end != '\0' || !(seconds > 0.0f)) {
          std::fprintf(stderr, "quenfold: --climb needs a number of seconds, not \"%s\"\n", v);
          return std::nullopt;
        }
        options.launch.climbEvery = seconds;
      } else if (std::optional<long> frames = ParseFrames(v)) {
        // The last branch of the chain stands for --frames without testing the name. A flag added
        // to the list of those taking a value needs a branch of its own above, or its value is
        // read as a frame count.
        options.frames = frames;
      } else {
        std::fprintf(stderr, "quenfold: --frames needs a whole number of frames, not \"%s\"\n", v);
        return std::nullopt;
      }
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      // Ends the process as soon as the flag is met: arguments after it are not read, while a
      // mistake before it has already ended the run with an error.
      std::exit(0);
    } else {
      std::fprintf(stderr, "quenfold: unknown option %s\n", argv[i]);
      PrintUsage(stderr);
      return std::nullopt;
    }
  }
#if !QF_DEVELOPMENT_BUILD
  // The commands were still parsed above, so a malformed one ends the run in this build too; a
  // well-formed one is dropped and the game starts.
  if (!options.debugCommands.empty()) {
    std::fprintf(stderr, "quenfold: debug commands exist only in development builds; --debug ignored\n");
    options.debugCommands.clear();
  }
  if (options.server || options.serverCa || options.socketServer || options.analyticsServer) {
    std::fprintf(stderr,
                 "quenfold: --server, --server-ca, --socket-server and --analytics exist only in development "
                 "builds; ignored\n");
    // main acts on each of these fields when it is set, so clearing all four leaves the run with
    // its configured addresses and certificates.
    options.analyticsServer.reset();
    options.server.reset();
    options.serverCa.reset();
    options.socketServer.reset();
  }
#endif
  return options;
}

}  // namespace Quenfold::App
