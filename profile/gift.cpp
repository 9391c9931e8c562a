/*
 * Turns one JSON node into a mailbox entry, checking the id before any field is written.
 */
#include "profile/gift.hpp"

bool Gift::Parse(const json_util::json& node) {
  const json_util::json* entry_id = json_util::Find(node, "_id");
  if (entry_id == nullptr) return false;
  id = json_util::AsString(*entry_id);
  message = json_util::GetString(node, "message");
  sender_user_id = json_util::GetString(node, "sender_user_id");
  expire = json_util::GetString(node, "expire");
  if (const json_util::json* gift = json_util::Find(node, "gift")) {
    item = GiftItem(*gift);
  } else {
    // Clears the reward of an earlier parse, which would otherwise also decide is_coupon below.
    item = GiftItem();
  }
  is_coupon = item.Is("coupon");
  return true;
}
