// Small enumerations of the kitchen controller's records: facing, the server's and the pets' states, pet
// kinds, combo marks, difficulty and the tutorial's touch-buffer status.
#pragma once

enum class _Dir : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

enum class _Serve_State : int { WAITING = 0, MOVING, IDLE, SERVE, CHECK_PLEASE, RESET_TABLE };

enum class _Pet_State : int { CHARGING = 0, MOVING, IDLE, HELPING };

// Equal to the pet's index in the pet pool.
enum class _Pet_Type : int { MAKING_ICE = 0, EATING_SPEED_UP = 1, ALARM_TIME = 2 };

enum class _Combo_Type : int { NONE = 0, COMBO_A, COMBO_B };

enum class _Stage_Level : int { VERY_EASY = 0, EASY, NORMAL };

enum class _Tutor_Buffer_Status : int { NONE = 0, AFTER_BENDING_MACHINE, AFTER_GRANDMA, AFTER_EATING };
