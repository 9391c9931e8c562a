// The currencies by number, as shop rows and server requests name them.
#pragma once

class Currency {
 public:
  Currency() = delete;

  static constexpr int kCash = 1;          // diamonds
  static constexpr int kGold = 2;
  static constexpr int kPoint = 3;
  static constexpr int kMagicCapsule = 4;
};
