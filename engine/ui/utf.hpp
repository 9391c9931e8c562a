// UTF-8 helpers: lengths in UTF-16 units (how the game measures typed names and codes) and conversions.
// Malformed bytes count as one replacement character each, so lengths of outside text are always defined.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::size_t Utf16Length(std::string_view text);
std::size_t CodePointCount(std::string_view text);

}  // namespace engine::ui
