#include "orlun/run/end_game_result_orlun.h"

#include "core/util/exceptions.h"

namespace Quenfold {

EndGameResultOrlun::EndGameResultOrlun(int cardsSentByUser, int playingCards, std::int64_t boardScore, int level,
                                       std::optional<ResultType> customResult)
    : result(customResult ? *customResult : (cardsSentByUser == playingCards ? ResultType::Won4K : ResultType::Lost)),
      level(level),
      score(boardScore),
      cardsSent(cardsSentByUser) {}

std::int32_t EndGameResultOrlun::GetLocalUserCardsSent() const { throw NotImplementedException(kNotImplementedMessage); }
std::int32_t EndGameResultOrlun::GetLocalUserCardsSentFirst() const { throw NotImplementedException(kNotImplementedMessage); }

}  // namespace Quenfold
