// Shows the build's version ("Version: 1.0.0 (1)") in a label on its first frame.
#pragma once
#include "engine/object.hpp"
#include "engine/ui/label.hpp"

class VersionPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> labelVersion;

  void Start() override;
};
