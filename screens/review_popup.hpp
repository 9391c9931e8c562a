// The kitchen scene's request to review the game in the app store: either button marks the prompt as
// answered, takes what the server grants for it in the server mode and returns to "MenuScene"; OK also
// opens the game's store page.
#pragma once
#include "engine/object.hpp"
#include "engine/routine.hpp"

class ReviewPopup : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> CancelButton;
  engine::Ref<engine::SceneObject> OKButton;
  bool showReviewPage = false;

  void Awake() override;
  void ButtonOK();
  void ButtonCancel();
  void ShowMarketReviewPage();

 private:
  void Answer(bool open_page);
  engine::Routine ReviewRewardRequest_();

  bool answered_ = false;  // one answer, and so one request, per panel
};
