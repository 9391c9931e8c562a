// World-space text (UTF-8, line breaks), with a colour.
#pragma once
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine::sprite2d {

class TextMesh : public Component {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string t) { text_ = std::move(t); }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // Kept for callers that commit text changes explicitly; the text is always current.
  void Commit() {}

  std::unique_ptr<Component> Clone() const override;

 private:
  std::string text_;
  Color color_ = Color::White();
};

}  // namespace engine::sprite2d
