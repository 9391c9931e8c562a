// The game's analytics facade. The game calls it at logins, in the menu and at mission failures;
// nothing is recorded or sent anywhere.
#pragma once
#include <string_view>

#include "core/singleton.hpp"

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  void SetUserId(std::string_view /*userId*/) {}
  void SetUserLevel(int /*userLevel*/) {}
  void SetUserFriendCount(int /*friendCount*/) {}
  void TrackPurchase(std::string_view /*sku*/, std::string_view /*currency*/, double /*price*/) {}
  void TrackEvent(std::string_view /*category*/, std::string_view /*name*/, std::string_view /*para1*/,
                  std::string_view /*para2*/, long /*value*/) {}
  void TrackEvent(std::string_view /*category*/, std::string_view /*name*/, std::string_view /*para1*/,
                  long /*value*/) {}
  void TrackEvent(std::string_view /*category*/, std::string_view /*name*/, long /*value*/) {}
};
