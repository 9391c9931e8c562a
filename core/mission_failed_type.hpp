// Why a stage failed; the kitchen keeps the last reason in GameManager::mission_failed_type.
#pragma once

enum class _Mission_Failed_Type : int {
  SHORTFALL_SCORE = 0,  // score below the goal
  DONOT_DROP = 1,       // food thrown away in a no-waste mission
  TIME_OVER = 2,        // the time limit passed
  GAUGE_OVER = 3,       // a guest ran out of patience
};
