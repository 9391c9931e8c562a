// A guest of the kitchen: its kind, state, patience, eating and thinking times by boss grade, its traits,
// and the handling of its figure's clips. The kitchen's live guest (GuestInfo) builds on it.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include <memory>

#include "engine/object.hpp"
#include "engine/sprite2d/animation_clip.hpp"
#include "engine/sprite2d/animator.hpp"
#include "core/life_token.hpp"

namespace Brasswick {

class BWKGuest {
 public:
  // Scoped: the kind `telephone` shares its name with the trait flag.
  enum class ID : int {
    NONE = -1,
    m_univ = 1,
    w_univ = 2,
    prin = 3,
    h_musician = 4,
    sports = 5,
    police = 6,
    diet = 7,
    m_rectal = 8,
    rich_girl = 9,
    fellow = 10,
    iron_bag = 11,
    bear = 12,
    fellow_prin = 13,
    rich_girl_musician = 14,
    drunken_man = 15,
    bear_2 = 16,
    t1000 = 17,
    baby = 18,
    flower = 19,
    math = 20,
    thief = 21,
    telephone = 22,
    MaxId = 23,
  };

  enum States : int {
    IN_LINE = 0,
    SIT = 1,
    WALK = 2,
    THINK_ORDER = 3,
    READY_TO_ORDER = 4,
    CHECK_PLEASE = 5,
    EATING_MEAL = 6,
    FAST_EATING_MEAL = 7,
    HAPPY = 8,
  };

  // One boss grade of a kind: patience, eating factor, thinking seconds.
  struct GradeStats {
    float max_health;
    float eating_time;
    float thinking_time;
  };

  // One row of the kind table: the three grades and the traits (noise and wave amounts by grade).
  struct KindStats {
    ID id;
    std::array<GradeStats, 3> grade;
    bool transformer = false;
    bool change_order = false;
    bool take_out = false;
    bool make_smell = false;
    bool telephone = false;
    bool make_fear = false;
    bool immun_noise = false;
    bool immun_wave = false;
    bool make_freesia = false;
    std::array<float, 3> make_noise{};
    std::array<int, 3> make_wave{};
  };

  static const std::array<KindStats, 22>& KindTable();

  static inline float freesiaCooldown = 1.0f;

  BWKGuest() = default;
  virtual ~BWKGuest() = default;
  BWKGuest(const BWKGuest&) = default;
  BWKGuest& operator=(const BWKGuest&) = default;

  virtual void Init();
  virtual void SetGuestId(ID id, int boss);
  void SetGuestId(int id, int boss) { SetGuestId(static_cast<ID>(id), boss); }
  virtual void SetState(States s);

  bool angry() const;
  // Below this much health a guest is in a hurry: the bar turns red, the hurry music plays.
  static constexpr float kHurryHealth = 10;
  bool hurried() const { return health < kHurryHealth; }

  // Clip handling of the figure on gameObject (its sprite animator).
  void Setup();
  void SetAnimation(std::string_view name);
  void PlaySpecialAction();
  void AnimationCompleted(engine::sprite2d::Animator& animator, const engine::sprite2d::AnimationClip& clip);

  States state = IN_LINE;
  float stateTime = 0;
  bool fast_eating = false;
  ID guestId = ID::NONE;
  bool transformer = false;
  float max_health = 0;
  float eating_time = 0;
  float thinking_time = 0;
  bool change_order = false;
  bool take_out = false;
  bool make_smell = false;
  bool telephone = false;
  bool make_fear = false;
  float make_noise = 0;
  bool immun_noise = false;
  int make_wave = 0;
  bool immun_wave = false;
  bool make_freesia = false;
  float health = 0;
  float specialActionTimer = 0;
  engine::Ref<engine::SceneObject> gameObject;
  std::string currentAnimationName;

 protected:
  engine::sprite2d::Animator* FigureAnimator() const;

 private:
  // The animator's completion handler holds it weakly, so a handler left on a figure never reaches a
  // guest record that is gone.
  LifeToken life_;
};

}  // namespace Brasswick
