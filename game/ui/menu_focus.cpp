#include "game/ui/menu_focus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "game/horse/joystick.h"
#include "game/ui/dialog_button.h"

namespace game {
namespace {

constexpr float kRowPixels = 24.0f;    // buttons this close in height read as one row
constexpr float kAcrossWeight = 2.0f;  // a step sideways costs more than one straight on
constexpr float kPadLean = 0.5f;       // of the stick's travel: a lean that moves the focus
constexpr engine::Vec4 kGlow{1.0f, 0.7f, 0.25f, 1.0f};  // toward orange
constexpr double kGlowHertz = 2.0;

struct Candidate {
  DialogButton* button;
  engine::Vec2 at;  // screen pixels
};

bool shown(const engine::GameObject& o) {
  return o.activeInHierarchy() && !o.destroyRequested();
}

bool ridingStickShows(engine::Scene& scene) {
  for (const auto& o : scene.objects()) {
    auto* stick = o->findComponent<JoystickBase>();
    if (stick && stick->enabled() && shown(*o)) return true;
  }
  return false;
}

// The shown, pressable buttons in reading order: rows from the top, each from the left.
std::vector<Candidate> candidates(engine::Scene& scene) {
  std::vector<Candidate> out;
  for (const auto& o : scene.objects()) {
    auto* button = o->findComponent<DialogButton>();
    if (!button || !button->enabled() || !button->GetActive() || button->isDisabled()) continue;
    // A button is clicked through its collider: one switched off (a locked level) is not
    // pressable by keys either.
    auto* collider = o->findComponent<engine::Collider>();
    if (!shown(*o) || !button->cam || !collider || !collider->enabled()) continue;
    const engine::Vec3 p = button->cam->worldToScreenPoint(o->transform().position());
    out.push_back({button, {p.x, p.y}});
  }
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
    if (std::abs(a.at.y - b.at.y) > kRowPixels) return a.at.y > b.at.y;
    return a.at.x < b.at.x;
  });
  return out;
}

// Where the focus starts: the button nearest the middle of the screen, which is the main
// choice of every menu and dialog (the small ones sit in the corners).
DialogButton* nearestToCentre(const std::vector<Candidate>& all, const engine::Screen& screen) {
  const engine::Vec2 centre{screen.width * 0.5f, screen.height * 0.5f};
  const auto best = std::min_element(all.begin(), all.end(), [&](const auto& a, const auto& b) {
    return glm::length(a.at - centre) < glm::length(b.at - centre);
  });
  return best->button;
}

// The nearest candidate from `from` in `direction`, or null.
DialogButton* nearestToward(const std::vector<Candidate>& all, const Candidate& from,
                            engine::Vec2 direction) {
  DialogButton* best = nullptr;
  float bestScore = 0.0f;
  for (const Candidate& c : all) {
    if (c.button == from.button) continue;
    const engine::Vec2 d = c.at - from.at;
    const float along = glm::dot(d, direction);
    if (along <= 0.5f) continue;
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    const float score = along + kAcrossWeight * across;
    if (!best || score < bestScore) {
      best = c.button;
      bestScore = score;
    }
  }
  return best;
}

// This frame's move, from the arrows, the d-pad or a new lean of the pad's stick.
engine::Vec2 moveAsked(const engine::Input& input, bool& padLeaning) {
  engine::Vec2 move{0.0f};
  if (input.keyWentDown("up") || input.keyWentDown("pad_up")) move = {0.0f, 1.0f};
  if (input.keyWentDown("down") || input.keyWentDown("pad_down")) move = {0.0f, -1.0f};
  if (input.keyWentDown("left") || input.keyWentDown("pad_left")) move = {-1.0f, 0.0f};
  if (input.keyWentDown("right") || input.keyWentDown("pad_right")) move = {1.0f, 0.0f};
  const engine::Vec2 stick = input.padStick();
  const bool leaning = std::max(std::abs(stick.x), std::abs(stick.y)) >= kPadLean;
  if (leaning && !padLeaning) {
    move = std::abs(stick.x) > std::abs(stick.y) ? engine::Vec2(stick.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                 : engine::Vec2(0.0f, stick.y > 0 ? 1.0f : -1.0f);
  }
  padLeaning = leaning;
  return move;
}

bool pressAsked(const engine::Input& input) {
  return input.keyWentDown("enter") || input.keyWentDown("space") || input.keyWentDown("pad_a");
}

bool pressHeld(const engine::Input& input) {
  return input.keyHeld("enter") || input.keyHeld("space") || input.keyHeld("pad_a");
}

}  // namespace

void MenuFocus::sceneChanged(engine::Engine&) {
  focused_ = nullptr;
  pressed_ = nullptr;
  lit_ = nullptr;
  shown_ = false;
}

std::string MenuFocus::shownPath() const {
  if (!shown_) return {};
  DialogButton* button = focused_.tryGet();
  return button ? button->gameObject().path() : std::string();
}

void MenuFocus::run(engine::Engine& engine) {
  if (!engine.hasScene()) return;
  engine::Scene& scene = engine.scene();
  const engine::Input& input = engine.input();
  if (DialogButton* held = pressed_.tryGet(); held && !pressHeld(input)) {
    pressed_ = nullptr;
    held->release();
  }
  if (input.mouseWentDown() || !input.touches().empty() || ridingStickShows(scene)) {
    hide();
    return;
  }

  const std::vector<Candidate> all = candidates(scene);
  const auto at = std::find_if(all.begin(), all.end(),
                               [&](const Candidate& c) { return c.button == focused_.tryGet(); });
  const engine::Vec2 move = moveAsked(input, padLeaning_);
  const bool tab = input.keyWentDown("tab");
  const bool press = pressAsked(input);
  if (all.empty()) {
    hide();
    return;
  }
  if (!shown_ || at == all.end()) {
    // The first key shows the focus; Enter on a screen of one button presses it at once.
    DialogButton* first = nearestToCentre(all, engine.screen());
    if (press && all.size() == 1) {
      show(first);
    } else if (move != engine::Vec2(0.0f) || tab || press || (shown_ && at == all.end())) {
      show(first);
      glow(engine.time().now);
      return;
    } else {
      return;
    }
  } else if (tab) {
    const auto i = static_cast<std::size_t>(at - all.begin());
    const std::size_t n = all.size();
    show(all[(input.keyHeld("shift") ? i + n - 1 : i + 1) % n].button);
  } else if (move != engine::Vec2(0.0f)) {
    if (DialogButton* next = nearestToward(all, *at, move)) show(next);
  }
  glow(engine.time().now);
  if (press && !pressed_) {
    pressed_ = focused_;
    focused_->press();
  }
}

void MenuFocus::show(DialogButton* button) {
  if (focused_.tryGet() != button) hide();
  focused_ = engine::Ref<DialogButton>(button, button->liveness());
  shown_ = true;
}

void MenuFocus::hide() {
  if (engine::SpriteRenderer* lit = lit_.tryGet()) lit->color = litColor_;
  lit_ = nullptr;
  shown_ = false;
}

// The focused button blinks toward orange, so the focus is seen on any screen.
void MenuFocus::glow(double now) {
  DialogButton* button = focused_.tryGet();
  if (!button) return;
  auto* sprite = button->gameObject().findComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  if (lit_.tryGet() != sprite) {
    if (engine::SpriteRenderer* old = lit_.tryGet()) old->color = litColor_;
    lit_ = engine::Ref<engine::SpriteRenderer>(sprite, sprite->liveness());
    litColor_ = sprite->color;
  }
  const float beat = 0.5f + 0.5f * static_cast<float>(std::sin(now * kGlowHertz * 6.2831853));
  sprite->color = litColor_ * glm::mix(engine::Vec4(1.0f), kGlow, beat);
}

}  // namespace game
