// A mailbox or history entry: who sent which reward with what message, and until when.
#pragma once
#include <string>

#include "core/json_util.hpp"
#include "core/gift_item.hpp"

class Gift {
 public:
  std::string id;
  std::string message;
  std::string sender_user_id;
  GiftItem item;
  std::string expire;
  bool is_coupon = false;

  Gift() = default;

  // Needs "_id"; otherwise false and nothing changes.
  bool Parse(const json_util::json& node);
};
