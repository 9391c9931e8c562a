// The upgrade store window: a view of the player's own shop inside the menu scene, drawn from the kitchen's
// layout template and store textures, with the items whose upgrade was just delivered pulsing, the player's
// diamonds and gold and an exit button back to the map.
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/camera.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "kitchen/cell_pos_class.hpp"
#include "core/color_type.hpp"
#include "kitchen/kitchen_types.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/prefab.hpp"

class MenuScene;

class UpgradeStoreManager : public engine::Component {
 public:
  static constexpr float TABLE_GAB_Y = 4.0f;
  static constexpr float TABLE_GAB_X = 1.1f;
  static constexpr int MAX_CELL_POS = 63;
  static constexpr int MAX_SEAT = 5;
  static constexpr int MAX_TABLE = 5;
  static constexpr int MAX_TOUCH_OBJECT = 63;

  class Serve_Class {
   public:
    int grandmaMaxPutTableIndex = 0;
    engine::Ref<engine::SceneObject> gameObjectGrandma;
    int bottomMaxPutTableIndex = 0;
  };
  class Table_Class {
   public:
    Brasswick::ColorType color = Brasswick::ColorType::P;
    engine::Ref<engine::SceneObject> tableColor;
    engine::Ref<engine::SceneObject> chair;
  };
  class Touch_Class {
   public:
    bool exist = false;
    _Cell_Type touchObject = _Cell_Type::IN_LINE_1;
    float sx = 0, sy = 0, width = 0, height = 0;
    engine::Ref<engine::SceneObject> touchSprite;
  };

  bool windowActive = false;
  engine::Ref<engine::Camera> m_cCamera;
  engine::Ref<engine::SceneObject> m_itemShop;
  engine::Ref<engine::SceneObject> m_cash_button, m_gold_button;
  std::array<bool, 48> loadFoodType{};
  int STEAM_SMALL = 0, STEAM_MID = 1, STEAM_LARGE = 2;
  float TABLE_START_X = 0, TABLE_START_Y = 0;
  float CHAIR_START_X = 0, CHAIR_START_Y = 0;
  // Table-row offsets by layout size (row = laid-out tables - 1): x offset, y offset, spacing factor.
  static constexpr std::array<std::array<float, 3>, 6> Table_Pos = {{
      {TABLE_GAB_X * 2.5f, TABLE_GAB_Y * 2.5f, 1.0f},
      {TABLE_GAB_X * 1.5f, TABLE_GAB_Y * 1.5f, 2.0f},
      {TABLE_GAB_X * 0.5f, TABLE_GAB_Y * 0.5f, 2.0f},
      {TABLE_GAB_X * 0.25f, TABLE_GAB_Y * 0.25f, 1.5f},
      {0, 0, 1.25f},
      {0, 0, 1.0f},
  }};
  Serve_Class Serve_Sprite;
  std::array<Cell_Pos_Class, MAX_CELL_POS> Cell_Pos{};
  std::array<Table_Class, MAX_TABLE> Table{};
  std::array<Touch_Class, MAX_TOUCH_OBJECT> Touch_Object{};
  std::array<Prefab, MAX_TOUCH_OBJECT> Touch_Prefab{};
  Prefab chef_grandma, table_color, chair;
  Prefab arrow_sprite, upgrade_new, upgrade_recom, food_steam, check_mark, life_up, food_effect;
  Prefab store_pos;
  engine::Ref<engine::ui::Sprite> screen;
  engine::Ref<Load_Store_Texture> loadStoreTexture;
  engine::Ref<engine::ui::Label> label_gold, label_diamond;
  engine::Ref<MenuScene> menuScene_;

  void Start() override;
  void LateUpdate() override;

  void UpdateStoreWindow();
  void SetAllButton(bool on);
  void SetExitButton(bool on);

  engine::Vec3 GetStorePos(_Cell_Type cell);
  void setCellVar();
  void InitVariableOnlyStore();
  void MakeTableOnlyStore();
  void SetTableColor(int index, Brasswick::ColorType color);
  // Only `cell`, `timerType` and `purchase` have an effect.
  void MakeTouchObject(_Cell_Type cell, _Food_Type food, _Cooking_Type cookingType, _Timer_Type timerType,
                       bool purchase, std::string_view name, bool arrowHelp);
  void SetTouchObjectPosition(int index, engine::SceneObject& sprite);
  void purchaseObject(engine::SceneObject& object);
  void AttachFoodSteamToObject(engine::SceneObject& object, int size);

  // The layout child that places a cell in the store window, or "" for a cell without one.
  static std::string_view StorePosChildName(_Cell_Type cell);
  // The camera sizing of a screen aspect (width / height): orthographic size and UI minimum height.
  static std::pair<float, int> CameraSizing(float aspect);
  // The menu scene among the parents, kept in menuScene_.
  MenuScene* FindMenuScene();

 private:
  engine::SceneObject* StorePosChild(std::string_view name);

  engine::Ref<engine::SceneObject> store_pos_object_;
  engine::Ref<engine::SceneObject> ui_;
};

// Builds the store window object "UpgradeStoreWindow" under the menu scene's root: its camera, the
// "Ui" branch with "Screen", the exit button "ItemShop", "Cash" and "Gold", the store-texture loader and
// the UpgradeStoreManager. Starts inactive.
engine::SceneObject& BuildUpgradeStoreWindow(engine::SceneObject& root);
