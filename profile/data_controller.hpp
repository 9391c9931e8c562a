// The games-service side of the saved-game backup: sign-in of the local user, and writing and reading
// the one remote saved game "game_save_data". Results reach the options popup as flags of the game
// state. One controller per scene, made on first use.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "engine/routine.hpp"

class DataController : public engine::Component {
 public:
  using AfterLoadAction = std::function<void(const std::string& text)>;

  static constexpr std::string_view kObjectName = "PlayGameCloudData";
  static constexpr std::string_view m_saveFileName = "game_save_data";

  // The controller in use: the recorded one while its object lives, else one of the scene's, else a
  // new object "PlayGameCloudData" (not kept across scene loads).
  static DataController* Instance();
  // Whether the games service has a signed-in local user.
  static bool isAuthenticated();

  void Login();
  void Logout();
  // Writes a text to the saved game. Not signed in: starts the sign-in instead and drops the text.
  // While a save or load is out the save is refused, so that two answers cannot race for the flags.
  void SaveToCloud(std::string dataToSave);
  // Reads the saved game and, when it held data, hands the text to the action. Not signed in, or a
  // load or save already out: starts the sign-in instead.
  void LoadFromCloud(AfterLoadAction afterLoadAction);

  void Awake() override;

  static inline engine::Ref<DataController> instance;
  bool isProcessing = false;
  std::string loadedData;

 private:
  engine::Routine LoadFromCloudRoutine(AfterLoadAction afterLoadAction);
};
