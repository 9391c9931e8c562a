// A list over any number of data rows that makes only the rows in view (plus one on either side) and
// recycles them as the view scrolls, calling the row fill for each row that comes into view.
// Lives on an object under a scroll view's panel; rows are laid out downwards (or rightwards).
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/object.hpp"

namespace engine::ui {

class EndlessList : public Component {
 public:
  enum class Direction { Vertical, Horizontal };

  Direction direction = Direction::Vertical;
  float itemSize = 100.0f;  // spacing of rows along the list
  // Makes one row under the given parent: a template by path, or a builder when given.
  std::string rowTemplate;
  std::function<SceneObject*(SceneObject& parent)> makeRow;
  // Fills a row for a data index.
  std::function<void(SceneObject& row, std::size_t index)> fillRow;

  // Replaces the data (a count of rows); rows are laid out again from the current view.
  void SetData(std::size_t count);
  std::size_t count() const { return count_; }
  // The row objects that exist (made at most once each) and the data index each shows (npos: hidden).
  const std::vector<Ref<SceneObject>>& rows() const { return rows_; }
  std::size_t IndexOfRow(std::size_t row) const { return row < shown_.size() ? shown_[row] : npos; }
  // Lays out the rows for the present view now (it also happens every frame).
  void Refresh();

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  void LateUpdate() override;

 private:
  std::size_t count_ = 0;
  std::vector<Ref<SceneObject>> rows_;
  std::vector<std::size_t> shown_;
};

}  // namespace engine::ui
