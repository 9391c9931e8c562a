// One row of a text table: the text that a dialog, caption or tutorial line shows.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

struct stStringData {
  std::string text;

  stStringData() = default;
  explicit stStringData(std::string text_) : text(std::move(text_)) {}

  friend bool operator==(const stStringData&, const stStringData&) = default;
};

// Builds a table's rows from its constexpr texts, so that the tables themselves stay plain data.
template <std::size_t N>
std::array<stStringData, N> MakeTextRows(const std::array<std::string_view, N>& texts) {
  std::array<stStringData, N> rows;
  for (std::size_t i = 0; i < N; ++i) rows[i].text = std::string(texts[i]);
  return rows;
}
