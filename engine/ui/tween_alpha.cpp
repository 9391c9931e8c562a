/*
 * Fades a widget or panel by feeding the eased factor into its alpha; with neither, reads give 1
 * and writes do nothing.
 */
#include "engine/ui/tween_alpha.hpp"

#include "engine/ui/panel.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

std::unique_ptr<Component> TweenAlpha::Clone() const {
  auto c = std::make_unique<TweenAlpha>();
  c->CopyTweener(*this);
  c->from = from;
  c->to = to;
  return c;
}

float TweenAlpha::value() const {
  if (const Widget* w = GetComponent<Widget>()) return w->alpha();
  if (const Panel* p = GetComponent<Panel>()) return p->alpha();
  return 1.0f;
}

void TweenAlpha::set_value(float a) {
  if (Widget* w = GetComponent<Widget>()) w->set_alpha(a);
  else if (Panel* p = GetComponent<Panel>()) p->set_alpha(a);
}

// From 1 upwards `to` is used as it stands, so rounding cannot leave the end value slightly off.
void TweenAlpha::OnSample(float eased) { set_value(eased >= 1 ? to : from + (to - from) * eased); }

}  // namespace engine::ui
