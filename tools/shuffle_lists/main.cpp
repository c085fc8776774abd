// Writes the deal lists of resources/shuffle/. See kHelp for how they are made.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shuffle_lists/deal_lists.h"
#include "shuffle_lists/deal_solver.h"
#include "qf_build_paths.h"

namespace {

using namespace Quenfold::ShuffleLists;

// Makes the deal lists and either writes each to its own file or compares it with the file already
// there. Both modes build the same text through one function, so a check passes exactly when a
// write would leave the file's bytes as they are. The arguments are read before the lists are
// made, so asking for help costs no search.
constexpr const char* kHelp =
    "Usage: make-shuffle-lists [--check] [output-folder]\n"
    "\n"
    "Writes the deal lists (one deal number a line) into output-folder, resources/shuffle by default.\n"
    "Deals are dealt with the board's own shuffle and deal order from deal number 1 upwards and each\n"
    "is searched exhaustively (one card drawn at a time, unlimited deck resets, runs between piles,\n"
    "cards back from the foundations) within a budget of positions. Every deal found goes to the\n"
    "first list of its kind that still has room, so the run is the same every time:\n"
    "  won deals:    fourk first, then solvable_easy, solvable_medium, solvable_hard,\n"
    "                solvable_very_hard, graded by the positions the search needed to find the win\n"
    "  proven lost:  easyno4k when at least the threshold of cards can still reach the\n"
    "                foundations, hardno4k when fewer can\n"
    "Deals the search cannot settle within the budget go to no list.\n"
    "  --check   writes nothing; fails when a list on disk differs from what this tool makes\n"
    "QF_JOBS sets how many deals are searched at once (all cores by default).\n";

// Ends every number with a newline, the last included: 3 and 17 give "3\n17\n", and an empty list
// gives empty text.
std::string Text(const std::vector<std::int32_t>& numbers) {
  std::string text;
  for (std::int32_t n : numbers) text += std::to_string(n) + "\n";
  return text;
}

// Binary mode keeps line endings untranslated, as the write in main does, so the comparison is
// byte for byte. A file that cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::filesystem::path folder = std::filesystem::path(QF_RESOURCES_DIR) / "shuffle";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else {
      // With several folders given, the last one wins.
      folder = argv[i];
    }
  }

  const std::vector<DealList> lists = MakeDealLists();
  // Folders that already exist are left alone; a check creates none.
  if (!check) std::filesystem::create_directories(folder);
  int failures = 0;
  for (const DealList& list : lists) {
    const std::filesystem::path path = folder / list.name;
    const std::string text = Text(list.numbers);
    if (check) {
      if (ReadAll(path) != text) {
        std::fprintf(stderr, "%s differs from what the tool makes\n", path.c_str());
        // Counting instead of returning lets one run report every list that differs.
        ++failures;
      }
      continue;
    }
    std::ofstream(path, std::ios::binary) << text;
    std::printf("%s: %zu deals\n", list.name.c_str(), list.numbers.size());
  }
  return failures == 0 ? 0 : 1;
}
