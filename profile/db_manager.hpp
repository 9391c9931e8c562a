// The backup of part of the player record to the games service's remote saved game: the record as
// the saved game's JSON text, and a text read back from it checked as a whole and then applied.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/singleton.hpp"

class UserManager;

class DBManager : public Singleton<DBManager> {
 public:
  static constexpr int MAX_PRODUCT_ID = 35;
  static constexpr int MAX_ITEM_ID = 10;
  static constexpr int MAX_PET_ID = 3;

  // The saved record. Its fields, in this order, are the keys of its JSON text in the same order.
  struct CloudDB {
    std::string DBnick;
    int DBcash = 0;
    int DBpcash = 0;
    int DBgold = 0;
    int DBheart = 0;
    int DBexp = 0;
    int DBlevel = 0;
    int DBupgrade_char = 0;
    int DBupgrade_ticket = 0;
    int DBstage_progress = 0;
    int DBstage_lock = 0;
    int DBmission_lock = 0;
    int DBstage_mission_progress = 0;
    bool DBreview = false;
    int DBfirst_order = 0;
    int DBevent_stage_progress = 0;
    std::array<int, MAX_PRODUCT_ID> DBproduct{};
    std::array<int, MAX_ITEM_ID> DBitem{};
    int DBincome = 0;
    std::array<int, MAX_PET_ID> DBpet{};
    std::array<int, MAX_PET_ID> DBupgrade_pet{};

    friend bool operator==(const CloudDB&, const CloudDB&) = default;
  };

  // A saved game that passed every check. The nickname is the one key a record may lack.
  struct LoadedCloudDB {
    CloudDB record;
    bool has_nick = false;
  };

  // Builds the record from the player record and hands its text to the games-service controller.
  void DBCloudSave();
  // Reads the saved game and applies it.
  void DBCloudLoad();
  // Applies a saved game's text to the player record; a text that fails a check changes nothing and
  // raises GameManager::CloudError.
  void DBCloudSetting(std::string_view stringValue);

  static CloudDB FromUserRecord(const UserManager& user);
  // The wire form: one JSON object with the 21 keys in field order, no spacing.
  static std::string ToJson(const CloudDB& record);
  // The record of a saved game's text, or none (logged with the reason) when the text is not JSON,
  // a member has the wrong type or is missing, or an array is shorter than its field.
  static std::optional<LoadedCloudDB> FromJson(std::string_view text);
};
