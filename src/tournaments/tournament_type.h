#pragma once

namespace Quenfold {

// What a round belongs to: a practice match, a knockout tournament, an Orlun or basement run.
enum class TournamentType { Practice = 0, Normal = 1, Versus = 2, SinglePlayer = 3, Orlun = 4, Basement = 5 };

}  // namespace Quenfold
