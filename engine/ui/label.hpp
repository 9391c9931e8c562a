// A text widget: UTF-8 text with line breaks ('\n'), a font size and an effect-free look.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widget.hpp"

namespace engine::ui {

class Label : public Widget {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  // The text split at line breaks ("\r\n" counts as one).
  std::vector<std::string> lines() const;
  std::size_t lineCount() const { return lines().size(); }
  // Unicode characters (code points) of the text.
  std::size_t characterCount() const;

  int fontSize() const { return font_size_; }
  void set_fontSize(int s) { font_size_ = s; }

  std::unique_ptr<Component> Clone() const override;

 private:
  std::string text_;
  int font_size_ = 24;
};

}  // namespace engine::ui
