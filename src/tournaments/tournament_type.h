#pragma once

namespace Quenfold {

// Stand-in: the kinds of tournament; the tournaments grow it.
enum class TournamentType { Practice = 0, Normal = 1, Versus = 2, SinglePlayer = 3, Orlun = 4, Basement = 5 };

}  // namespace Quenfold
