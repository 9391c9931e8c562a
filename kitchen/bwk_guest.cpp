/*
 * Gives a guest its per-kind numbers and traits and runs its figure's animation. SetGuestId reads
 * a constant table by kind and boss grade and overwrites the whole trait set. For the animation,
 * Setup hooks the figure's animator, SetAnimation keeps the name of the standing clip and
 * PlaySpecialAction plays over it, after which AnimationCompleted returns to that name. Setup
 * needs the figure to be there already, because without an animator it hooks nothing.
 */
#include "kitchen/bwk_guest.hpp"

namespace Brasswick {

namespace {

using K = BWKGuest::KindStats;
using I = BWKGuest::ID;

// Grade defaults, kept for any kind outside the table.
constexpr BWKGuest::GradeStats kDefaultGrade0{40, 0.5f, 0.5f};
constexpr BWKGuest::GradeStats kDefaultBoss{80, 2, 2};

K Row(I id, BWKGuest::GradeStats g0, BWKGuest::GradeStats g1, BWKGuest::GradeStats g2) {
  // The braces give every field a defined value, so BuildTable sets only the traits a kind has.
  K row{};
  row.id = id;
  row.grade = {g0, g1, g2};
  return row;
}

// A row's position must be the numeric value of its ID minus one, because SetGuestId indexes by
// that and doesn't check row.id. The three groups passed to Row are for grades 0, 1 and 2.
std::array<K, 22> BuildTable() {
  std::array<K, 22> t{};
  t[0] = Row(I::m_univ, {70, 0.5f, 0.5f}, {50, 2, 2}, {40, 2, 2});
  t[1] = Row(I::w_univ, {70, 0.5f, 0.5f}, {50, 2, 2}, {40, 2, 2});
  t[2] = Row(I::prin, {30, 4, 1.25f}, {25, 4.5f, 0.9f}, {25, 5, 0.75f});
  t[2].immun_noise = true;
  t[3] = Row(I::h_musician, {40, 0.7f, 1}, {35, 1, 1}, {30, 1.25f, 1.25f});
  // One value per grade: a boss of grade 1 gets 35.
  t[3].make_noise = {20, 35, 40};
  t[3].immun_noise = true;
  t[4] = Row(I::sports, {50, 0.25f, 0.25f}, {45, 0.5f, 0.5f}, {40, 1, 1});
  t[5] = Row(I::police, {35, 0.4f, 0.2f}, {30, 0.7f, 0.5f}, {25, 1, 1});
  t[6] = Row(I::diet, {70, 0.7f, 0.5f}, {40, 1, 0.7f}, {35, 1.5f, 1.25f});
  t[7] = Row(I::m_rectal, {50, 0.5f, 0.25f}, {35, 1.5f, 1}, {35, 2, 1.25f});
  t[7].make_smell = true;
  t[8] = Row(I::rich_girl, {65, 0.7f, 0.7f}, {55, 1, 0.25f}, {45, 1.5f, 0.2f});
  t[8].change_order = true;
  t[9] = Row(I::fellow, {50, 0.7f, 1.25f}, {40, 1.25f, 1.25f}, {40, 1.5f, 1.5f});
  t[9].make_fear = true;
  t[10] = Row(I::iron_bag, {90, 0.1f, 0.1f}, {50, 0.1f, 0.1f}, {40, 0.25f, 0.25f});
  t[10].take_out = true;
  t[11] = Row(I::bear, kDefaultGrade0, kDefaultBoss, kDefaultBoss);
  t[11].transformer = true;
  t[12] = Row(I::fellow_prin, {55, 3, 1}, {50, 4, 1.5f}, {45, 4.5f, 2});
  t[12].make_fear = true;
  t[13] = Row(I::rich_girl_musician, {45, 0.5f, 0.25f}, {40, 0.5f, 0.2f}, {40, 1, 0.2f});
  t[13].change_order = true;
  t[13].make_noise = {25, 40, 50};
  t[13].immun_noise = true;
  t[14] = Row(I::drunken_man, {45, 0.7f, 1}, {40, 0.7f, 1}, {35, 1.5f, 1});
  t[14].make_wave = {12, 30, 40};
  t[14].immun_wave = true;
  t[15] = Row(I::bear_2, kDefaultGrade0, kDefaultBoss, kDefaultBoss);
  t[15].transformer = true;
  t[16] = Row(I::t1000, {40, 0.1f, 10}, {35, 0.1f, 15}, {30, 0.5f, 15});
  t[16].immun_noise = true;
  t[16].immun_wave = true;
  t[17] = Row(I::baby, {80, 0.5f, 0.7f}, {50, 0.5f, 1}, {40, 1, 1.25f});
  t[18] = Row(I::flower, {35, 0.5f, 0.5f}, {30, 2, 2}, {20, 2, 2});
  t[18].make_freesia = true;
  t[19] = Row(I::math, {45, 0.5f, 5}, {35, 2, 7}, {25, 2, 8});
  t[20] = Row(I::thief, {40, 0.4f, 0.25f}, {30, 0.4f, 0.25f}, {25, 1, 1});
  t[21] = Row(I::telephone, {20, 1, 100}, {70, 1, 100}, {70, 1, 100});
  t[21].telephone = true;
  return t;
}

}  // namespace

// The table is built on the first call and shared by all guests afterwards, so it is handed out
// read-only.
const std::array<BWKGuest::KindStats, 22>& BWKGuest::KindTable() {
  static const std::array<KindStats, 22> table = BuildTable();
  return table;
}

void BWKGuest::Init() {
  specialActionTimer = 0;
  stateTime = 0;
}

void BWKGuest::SetState(States s) {
  state = s;
  stateTime = 0;
}

void BWKGuest::SetGuestId(ID id, int boss) {
  guestId = id;
  // Everything is cleared first, so a guest that changes kind keeps no trait of the old one, even
  // when the new kind has no row.
  transformer = change_order = take_out = make_smell = telephone = make_fear = false;
  immun_noise = immun_wave = make_freesia = fast_eating = false;
  make_noise = 0;
  make_wave = 0;

  // Boss grades 1 and 2 share the boss defaults; any other grade value counts as grade 0.
  const int grade = (boss == 1 || boss == 2) ? boss : 0;
  GradeStats stats = grade == 0 ? kDefaultGrade0 : kDefaultBoss;
  const int kind = static_cast<int>(id);
  // With 22 rows, kinds 1 to 22 are looked up; others keep the grade defaults and no traits.
  if (kind >= 1 && kind <= static_cast<int>(KindTable().size())) {
    const KindStats& row = KindTable()[kind - 1];
    stats = row.grade[grade];
    transformer = row.transformer;
    change_order = row.change_order;
    take_out = row.take_out;
    make_smell = row.make_smell;
    telephone = row.telephone;
    make_fear = row.make_fear;
    immun_noise = row.immun_noise;
    immun_wave = row.immun_wave;
    make_freesia = row.make_freesia;
    make_noise = row.make_noise[grade];
    make_wave = row.make_wave[grade];
  }
  // Only the maximum is set; health itself is left as it was, and angry() compares the two.
  max_health = stats.max_health;
  eating_time = stats.eating_time;
  thinking_time = stats.thinking_time;
}

bool BWKGuest::angry() const {
  // The limit is inclusive. With a max_health of 80 a baby is angry from 64 down, another guest
  // from 32 down.
  const float factor = guestId == ID::baby ? 0.8f : 0.4f;
  return health <= max_health * factor;
}

}  // namespace Brasswick

namespace Brasswick {

engine::sprite2d::Animator* BWKGuest::FigureAnimator() const {
  engine::SceneObject* figure = gameObject.get();
  return figure ? figure->GetComponent<engine::sprite2d::Animator>() : nullptr;
}

void BWKGuest::Setup() {
  engine::sprite2d::Animator* animator = FigureAnimator();
  if (!animator) return;
  // The callback holds a raw this and may outlive the guest, so it tests the guest's token first;
  // a weak pointer doesn't keep that token alive.
  std::weak_ptr<int> alive = life_.alive;
  animator->AnimationCompleted = [this, alive](engine::sprite2d::Animator& a, const engine::sprite2d::AnimationClip& c) {
    if (!alive.expired()) AnimationCompleted(a, c);
  };
}

void BWKGuest::SetAnimation(std::string_view name) {
  // Asking again for the current name is ignored, so a running clip isn't restarted, nor a special
  // action cut short.
  if (name == currentAnimationName) return;
  if (engine::sprite2d::Animator* animator = FigureAnimator()) animator->Play(name);
  currentAnimationName = std::string(name);
}

void BWKGuest::PlaySpecialAction() {
  if (engine::sprite2d::Animator* animator = FigureAnimator()) animator->Play("special_action");
}

void BWKGuest::AnimationCompleted(engine::sprite2d::Animator& animator, const engine::sprite2d::AnimationClip& clip) {
  if (clip.name == "special_action") animator.Play(currentAnimationName);
}

}  // namespace Brasswick
