// Clip states of the kitchen's animated pieces: the grandma cook, a plate being eaten from, a station.
#pragma once

namespace Brasswick {

enum class GrandmaAni : int { IDLE = 0, GOODJOB, MAKING };

enum class FoodAni : int { MID_0 = 0, MID_1, MID_2, MID_3, END };

// The _1.._3 forms are the clips of a station's second, third and fourth raw food.
enum class CookAni : int {
  READY = 0,
  ING,
  DONE,
  BURNT,
  ING_1,
  ING_2,
  ING_3,
  DONE_1,
  DONE_2,
  DONE_3,
  BURNT_1,
  BURNT_2,
  BURNT_3,
};

}  // namespace Brasswick
