// Which roulette a reward list belongs to: the diamond roulette, the point roulette or the bonus
// roulette after a stage.
#pragma once

enum GambleType : int {
  kGambleCash = 0,
  kGamblePoint = 1,
  kGambleStage = 2,
};
