/*
 * Keeps a small pool of row objects placed over the part of a long list that the parent panel's
 * clip region shows. A refresh turns that region into an index range, forgets dead rows, grows the
 * pool to the range's size and hands the rows that left the range the indices not yet shown. rows_
 * and shown_ run in parallel, so an entry added to or erased from one needs the same change in the
 * other.
 */
#include "engine/ui/endless_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/panel.hpp"
#include "engine/world.hpp"

namespace engine::ui {

void EndlessList::SetData(std::size_t count) {
  count_ = count;
  std::fill(shown_.begin(), shown_.end(), npos);  // every row is filled again
  Refresh();
}

void EndlessList::LateUpdate() { Refresh(); }

void EndlessList::Refresh() {
  const Panel* panel = gameObject().parent() ? gameObject().parent()->GetComponentInParent<Panel>() : nullptr;
  if (!panel || itemSize <= 0 || !std::isfinite(itemSize)) return;
  const bool vertical = direction == Direction::Vertical;

  // The view along the list, in this object's space: rows sit at -i * itemSize (down) or +i * itemSize.
  const Rect clip = panel->finalClipRegion();
  // Opposite clip corners pass through world space into the list's space, where scale or rotation
  // may swap them; hence the min and max below.
  const Vec3 lo = transform().InverseTransformPoint(panel->transform().TransformPoint({clip.x, clip.y, 0}));
  const Vec3 hi = transform().InverseTransformPoint(
      panel->transform().TransformPoint({clip.x + clip.width, clip.y + clip.height, 0}));
  float first_f, last_f;
  if (vertical) {
    first_f = -std::max(lo.y, hi.y) / itemSize;
    last_f = -std::min(lo.y, hi.y) / itemSize;
  } else {
    first_f = std::min(lo.x, hi.x) / itemSize;
    last_f = std::max(lo.x, hi.x) / itemSize;
  }
  // With itemSize 100 and a view from y -250 to -650, the bounds are 2.5 and 6.5, giving rows 1 to
  // 8 if the data reaches that far. An empty list gives last = -1 and so no rows.
  const long long first = std::max(0LL, static_cast<long long>(std::floor(first_f)) - 1);
  const long long last = std::min(static_cast<long long>(count_) - 1, static_cast<long long>(std::ceil(last_f)) + 1);
  const std::size_t wanted = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;

  // Rows that died with their objects are forgotten.
  for (std::size_t r = 0; r < rows_.size();) {
    if (!rows_[r]) {
      rows_.erase(rows_.begin() + static_cast<long>(r));
      shown_.erase(shown_.begin() + static_cast<long>(r));
    } else {
      ++r;
    }
  }
  while (rows_.size() < wanted) {
    SceneObject* row = nullptr;
    if (makeRow) row = makeRow(gameObject());
    else if (!rowTemplate.empty()) row = World::Get().Instantiate(rowTemplate, &gameObject());
    // A row that can't be made ends the growth; the indices left without a row are tried again at
    // the next refresh.
    if (!row) break;
    rows_.push_back(row->ref());
    shown_.push_back(npos);
  }

  // Keep rows already showing an index in range; hand the others the indices not yet shown.
  std::vector<bool> covered(wanted, false);
  std::vector<std::size_t> free_rows;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const std::size_t idx = shown_[r];
    // A row that keeps its index is neither moved nor refilled. The covered test frees a second
    // row showing the same index.
    if (idx != npos && static_cast<long long>(idx) >= first && static_cast<long long>(idx) <= last &&
        !covered[idx - static_cast<std::size_t>(first)]) {
      covered[idx - static_cast<std::size_t>(first)] = true;
    } else {
      free_rows.push_back(r);
    }
  }
  std::size_t next_free = 0;
  for (std::size_t k = 0; k < wanted && next_free < free_rows.size(); ++k) {
    if (covered[k]) continue;
    const std::size_t r = free_rows[next_free++];
    const std::size_t idx = static_cast<std::size_t>(first) + k;
    SceneObject* row = rows_[r].get();
    shown_[r] = idx;
    const float offset = static_cast<float>(idx) * itemSize;
    row->transform().set_localPosition(vertical ? Vec3{0, -offset, 0} : Vec3{offset, 0, 0});
    row->SetActive(true);
    if (fillRow) fillRow(*row, idx);
  }
  // Surplus rows are hidden but stay in the pool, and npos marks them free for a later refresh.
  for (; next_free < free_rows.size(); ++next_free) {
    const std::size_t r = free_rows[next_free];
    shown_[r] = npos;
    if (SceneObject* row = rows_[r].get()) row->SetActive(false);
  }
}

}  // namespace engine::ui
