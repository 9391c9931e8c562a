// A player for tests and tools. While the server stands idle it looks over the whole kitchen the way a
// competent player does and taps the most useful next place: the table of a guest whose dish is in hand, a
// bill, a dish that has just come out of a station, the cooker, mixer or topping for a raw food in hand,
// the station that starts an ordered dish (supplies, machines, the grandma's counters), a dirty table when
// guests are waiting (first the one that frees two neighbouring tables for a waiting pair), the bin for
// trash. It plans the orders it can see (guests ready to order, as a player sees their bubbles) against
// everything already in hand, on a shelf or on its way, so that no dish is made twice; serves first the
// guests nearest the end of their patience, those who disturb their neighbours (and takes the bill of one
// whose next blow would knock a neighbour out) and a smelly guest who keeps the waiting line from her free
// neighbouring tables; brings a guest who changes her mind only what reaches her in time (a dish that
// finishes on its station as the server gets there among it); keeps the machines and the grandma making the
// stage's dishes ahead while nothing presses, without blocking a shelf or mixer that two dishes share; frees
// a station an order waits for; keeps a hand
// free for what comes next (in a no-waste stage it never throws food away). Of what the stage offers it presses the fever as soon as the gauge is full and spends the
// gift box and the energy drink on a guest about to leave (one item a guest, the drink first for a guest
// with more courses to come, taken into a hand only while no table visit is under way, and carried to her
// before anything else; with the drink in hand it serves no other guest on the way, who would take it),
// but not while her own dish, in hand or ready at a station, can reach her in time: that it brings her
// first (unless she takes her meals away and orders more, and so needs the item at the next course); and the
// drink on a guest who eats at the end of her patience and would run out before her bill is taken. It
// also records the event log of a stage (served, paid, missed, by frame).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"

class SpriteManager;

namespace dorvana::testing {

class PlayBot {
 public:
  // A touch of the kitchen: a place of the floor (a station, or a table as 1000 + its index), or a button.
  struct Touch {
    int target = -1;             // station index, 1000 + table index, or a button
    engine::Vec2 world{};        // where to touch, in world units
  };
  static constexpr int kFeverButton = 2000;
  static constexpr int kItemButton = 2001;  // the gift box or the energy drink

  // Whether the bot spends the player's gift boxes and energy drinks on guests about to leave (the default).
  void set_use_items(bool use) { useItems_ = use; }

  // The next touch; none while the server is busy or nothing helps.
  std::optional<Touch> Next(const SpriteManager& kitchen);
  // The next place to touch, in world units.
  std::optional<engine::Vec2> NextTouch(const SpriteManager& kitchen);
  // The same place as a screen position of the kitchen camera.
  std::optional<engine::Vec2> NextScreenTouch(const SpriteManager& kitchen);

  // The stage's menu as the bot reads it from the stage: each orderable dish's share of the courses.
  using Menu = std::array<float, 48>;

 private:
  bool useItems_ = true;
  const SpriteManager* menuOf_ = nullptr;
  Menu menu_{};
};

// Watches the kitchen once a frame and writes a line per served dish, paid bill and missed guest.
class KitchenEventLog {
 public:
  void Observe(const SpriteManager& kitchen, std::uint64_t frame);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<int> states_;
  int missed_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace dorvana::testing
