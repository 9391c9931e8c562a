/*
 * Stores a field's text, cut to the limit in UTF-16 units, and tells listeners of real changes.
 */
#include "engine/ui/text_input.hpp"

#include "engine/ui/utf.hpp"

namespace engine::ui {

std::unique_ptr<Component> TextInput::Clone() const {
  auto c = std::make_unique<TextInput>();
  c->characterLimit = characterLimit;
  c->onChange = onChange;
  c->onSubmit = onSubmit;
  // Assigned directly, so copying raises no onChange.
  c->value_ = value_;
  return c;
}

void TextInput::set_value(std::string text) {
  if (characterLimit > 0) {
    std::u16string units = Utf8ToUtf16(text);
    if (units.size() > static_cast<std::size_t>(characterLimit)) {
      // With limit 3, "ab" plus an emoji is four units; the third is a high surrogate, so two are
      // kept.
      std::size_t keep = static_cast<std::size_t>(characterLimit);
      // Never keep half of a surrogate pair.
      if (keep > 0 && units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF) --keep;
      units.resize(keep);
      text = Utf16ToUtf8(units);
    }
  }
  // Compared after the cut, so text added beyond a full limit raises nothing.
  if (text == value_) return;
  value_ = std::move(text);
  onChange.Invoke(value_);
}

std::size_t TextInput::utf16Length() const { return Utf16Length(value_); }

}  // namespace engine::ui
