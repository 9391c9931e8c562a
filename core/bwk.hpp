// Framework utilities that every scene stands on: the one scene switch, the money and score formatter,
// random helpers, instantiation under a parent, and the overlay canvas with its loading spinner.
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/object.hpp"
#include "engine/ui/sprite.hpp"

class BWKCanvas;

class BWK {
 public:
  BWK() = delete;

  static inline std::string uid;
  // The overlay canvas installed last; an ordinary object of its scene, so it reads as none once that goes.
  static inline engine::Ref<BWKCanvas> canvas;

  // The game's only scene switch: asynchronous, carried out at the end of the frame.
  static void LoadScene(std::string_view name);

  // 1234567 -> "1,234,567" (the device's grouping), no decimals, minus sign for negatives.
  static std::string ToCommaString(int value);
  static std::string ToCommaStringDec(int value);

  static int Random(int max);
  static bool RandomBool();

  // A copy of the template under parent at local position 0, no rotation, scale 1 and the parent's layer.
  static engine::SceneObject* AddChild(engine::SceneObject* parent, const engine::SceneObject* prefab);
  static engine::SceneObject* AddChild(engine::SceneObject* parent, std::string_view resource_path);

  static void AttachCanvas(BWKCanvas* canvasTemplate, bool showVersion, bool showLog);
  static void ShowLoadingAnimation(bool show);
};

// The overlay canvas; its child "Loading" is the spinner, hidden until asked for.
class BWKCanvas : public engine::CloneableComponent<BWKCanvas> {
 public:
  engine::Ref<engine::ui::Sprite> loading;  // the spinner's picture

  void Awake() override;
  void Update() override;
  void ShowLoadingAnimation(bool show);
  engine::SceneObject* spinner() const { return spinner_.get(); }

 private:
  // The spinner is shown, hidden and turned as an object, whether or not it carries a picture.
  engine::Ref<engine::SceneObject> spinner_;
};

// Installs its canvas template as the overlay canvas when its object is created.
class BWKCanvasComponent : public engine::CloneableComponent<BWKCanvasComponent> {
 public:
  engine::Ref<BWKCanvas> canvasTemplate;
  bool showVersion = true;
  bool showLog = true;

  // Awake runs inside AddComponent, so scene data hands the template in here.
  explicit BWKCanvasComponent(engine::Ref<BWKCanvas> canvasTemplate = {}) : canvasTemplate(std::move(canvasTemplate)) {}

  void Awake() override;
  void CopyFrom(const BWKCanvasComponent& other) {
    canvasTemplate = other.canvasTemplate;
    showVersion = other.showVersion;
    showLog = other.showLog;
  }
};
