/*
 * Splits the label's text into lines byte by byte, which cannot cut a UTF-8 character because its
 * multi-byte sequences never contain '\n' or '\r'.
 */
#include "engine/ui/label.hpp"

#include "engine/ui/utf.hpp"

namespace engine::ui {

std::vector<std::string> Label::lines() const {
  std::vector<std::string> out;
  std::string current;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') continue;
    if (c == '\n') {
      out.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  // The remainder is pushed even when empty: "" gives one line and "a\n" gives two.
  out.push_back(std::move(current));
  return out;
}

std::size_t Label::characterCount() const { return CodePointCount(text_); }

std::unique_ptr<Component> Label::Clone() const {
  auto c = std::make_unique<Label>();
  c->CopyWidget(*this);
  c->text_ = text_;
  c->font_size_ = font_size_;
  return c;
}

}  // namespace engine::ui
