// A text field: the typed value (UTF-8), read and cleared by the game; lengths counted in UTF-16 units.
#pragma once
#include <string>

#include "engine/event.hpp"
#include "engine/object.hpp"

namespace engine::ui {

class TextInput : public Component {
 public:
  int characterLimit = 0;  // in UTF-16 units; 0: none
  Event<const std::string&> onChange;
  Event<const std::string&> onSubmit;

  const std::string& value() const { return value_; }
  // Sets the text (cut to the character limit, never inside a character) and raises onChange when it differs.
  void set_value(std::string text);
  void Clear() { set_value({}); }
  void Submit() { onSubmit.Invoke(value_); }
  std::size_t utf16Length() const;
  bool isSelected() const { return selected_; }
  void set_isSelected(bool s) { selected_ = s; }

  std::unique_ptr<Component> Clone() const override;

 private:
  std::string value_;
  bool selected_ = false;
};

}  // namespace engine::ui
