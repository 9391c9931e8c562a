// Kitchen tuning constants: stores and stages, boosters, guest timings and service grades.
#pragma once

class Game_Info {
 public:
  Game_Info() = delete;

  static constexpr int MAX_STORE_STAGE = 30;
  static constexpr int MAX_STORE = 20;
  // Stage ids count from 0, so they run from 0 to 599. GameManager sizes its score2 array with
  // this product, so a change here resizes that array too.
  static constexpr int MAX_GAME_STAGE = MAX_STORE_STAGE * MAX_STORE;
  static constexpr int MAX_GAME_BOOSTER = 10;
  static constexpr int ADD_BOOSTER_NUM = 3;
  static constexpr int EXTRA_GUEST_BOOST = 3;
  static constexpr float MAKE_NOISE_INTERVAL = 15.0f;
  static constexpr float MAKE_WAVE_INTERVAL = 9.0f;
  static constexpr float MAKE_CHANGE_MIND_INTERVAL = 4.2f;
  static constexpr float MAKE_CHANGE_MIND_INTERVAL_60 = 3.8f;
  static constexpr float MAKE_CHANGE_MIND_INTERVAL_90 = 3.4f;
  static constexpr float MAKE_CHANGE_MIND_INTERVAL_120 = 3.0f;
  static constexpr float IN_LINE_FADE_IN_TIME = 0.5f;
  static constexpr float IN_LINE_WAITING_TIME = 2.0f;
  static constexpr int MAX_GAME_RANDOM_INDEX = 100;
  static constexpr float AWESOME_TIME = 2.0f;
  static constexpr float GREAT_TIME = 5.0f;
  static constexpr int EASY_STAGE = 0;
  static constexpr float DELETE_GUEST_TIME = 0.1f;

  // Guests change their minds faster as the stages go on (stage ids from 0).
  static constexpr float ChangeMindInterval(int game_stage) {
    // The highest bound must be tested first, because a stage above 119 also passes the two lower
    // tests. Stage 89 fails the second test and gets 3.8, while stage 90 passes it and gets 3.4.
    if (game_stage > 119) return MAKE_CHANGE_MIND_INTERVAL_120;
    if (game_stage > 89) return MAKE_CHANGE_MIND_INTERVAL_90;
    if (game_stage > 59) return MAKE_CHANGE_MIND_INTERVAL_60;
    return MAKE_CHANGE_MIND_INTERVAL;
  }
};
// Stops the build when a change to either factor moves the total.
static_assert(Game_Info::MAX_GAME_STAGE == 600);
