// The interface of every screen, built from the game's own scene files, at phone, tablet and
// window shapes: each button's picture keeps its proportions (round stays round) and is hit
// exactly where it is drawn, the joystick's knob stays inside its ring, and every label fits
// its plate. The level's dialogs are shown, so their buttons and labels are measured too.
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "../game/game_fixture.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/render/scene_components.h"
#include "engine/render/text_layout.h"
#include "game/game_types.h"
#include "game/horse/coats.h"
#include "game/horse/joystick.h"
#include "game/state/horseshoes.h"
#include "game/text/strings.h"
#include "game/ui/dialog_button.h"
#include "game/ui/screen_adaptation.h"
#include "scene_text.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct Shape {
  int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}
constexpr Shape kShapes[] = {{960, 640},   {1136, 640}, {1280, 720},
                             {2436, 1125}, {1024, 768}, {2048, 1536}};
const char* const kScenes[] = {"Loading",        "MainMenuScene", "HorseSelection", "ModeSelection",
                               "LevelSelection", "FreeModeScene", "Level1"};

constexpr float kPixelsPerUnit = 100.0f;  // of the sprites (tools/scenes/scene_kit.py)
// Of the joystick's pictures (tools/sprites/panels.cpp): the knob's disc fills 42 of its 48
// pixels of radius, and the inner edge of the ring's rim lies 82.5 of 100 from its middle.
constexpr float kKnobDiscShare = 42.0f / 48.0f;
constexpr float kRingRimShare = 82.5f / 100.0f;

std::string longestCoatName() {
  std::string longest;
  for (const game::Coat& coat : game::kCoats) {
    const std::string& name = game::text(coat.nameKey);
    if (name.size() > longest.size()) longest = name;
  }
  return longest;
}

// Texts the game writes into a label while it plays, at their widest.
const std::map<std::string, std::string> kLongestTexts = {
    {"Bars/TimePlate/Text", "88:88"},
    {"Bars/CarrotPlate/Text", "88/88"},
    {"Bars/HorseshoePlate/Text",
     std::to_string(game::kHorseshoeCount) + "/" + std::to_string(game::kHorseshoeCount)},
    {"CoatName", longestCoatName()},
    {"LevelComplete/Message", "New best! 188.8 s left"},
};

// A box in interface units, (left, bottom) to (right, top).
struct Box {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
  bool contains(const Box& b) const {
    return b.min.x >= min.x - 1e-4f && b.max.x <= max.x + 1e-4f && b.min.y >= min.y - 1e-4f &&
           b.max.y <= max.y + 1e-4f;
  }
};

// What a sprite renderer draws: its picture round its pivot, at its object's world scale.
Box drawn(const engine::GameObject& o) {
  const auto* r = o.findComponent<engine::SpriteRenderer>();
  const Vec3 s = o.transform().lossyScale(), at = o.transform().position();
  const Vec2 size = r->spriteSize() * Vec2(s);
  const Vec2 low = Vec2(at) - size * r->sprite->pivot;
  return {low, low + size};
}

const nlohmann::json& spriteAreas(const std::string& sprite) {
  static const nlohmann::json sprites = [] {
    std::ifstream in(engine::assetPath("sprites/sprites.json"));
    return nlohmann::json::parse(in)["sprites"];
  }();
  static const nlohmann::json none = nlohmann::json::object();
  for (const auto& s : sprites) {
    if (s["name"] == sprite) return s.contains("areas") ? s["areas"] : none;
  }
  return none;
}

std::string shapeName(const Shape& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class Interface : public game::testing::GameTest,
                  public ::testing::WithParamInterface<std::tuple<const char*, Shape>> {
 protected:
  void registerTypes() override { game::registerGameTypes(); }

  void SetUp() override {
    GameTest::SetUp();
    const auto [scene, shape] = GetParam();
    engine.screen().width = shape.width;
    engine.screen().height = shape.height;
    addScene(scene, assets_test::sceneText(scene));
    ASSERT_TRUE(engine.loadSceneNow(scene)) << lastError;
    // Every dialog shown once: they adapt to the screen when they first show.
    for (const auto& o : engine.scene().objects()) {
      if (o->findComponent<game::MultiResGameObject>() &&
          engine.scene().findPath("Panel", o.get())) {
        dialogs.push_back(o.get());
        o->setActive(true);
      }
    }
    frames(1);
    hud = &engine.scene().findWithTag("HUDCamera")->getComponent<engine::Camera>().get();
  }

  // Runs `check` with no dialog up, then with each dialog alone, as the player sees them; it is
  // given the dialog shown (null for none).
  template <typename Check>
  void eachView(Check check) {
    std::vector<engine::GameObject*> views{nullptr};
    views.insert(views.end(), dialogs.begin(), dialogs.end());
    for (engine::GameObject* shown : views) {
      for (engine::GameObject* d : dialogs) d->setActive(d == shown);
      frames(1);
      SCOPED_TRACE(shown ? shown->path() : "no dialog");
      check(shown);
    }
  }

  Vec2 pixel(Vec2 units) const { return Vec2(hud->worldToScreenPoint({units, 0.0f})); }

  // The object a press at a pixel reaches, as the buttons' rays do.
  const engine::GameObject* hitAt(Vec2 at) const {
    const engine::Ray ray = hud->screenPointToRay({at, 0.0f});
    const auto hit = engine::raycast(ray.origin, ray.direction, 100.0f);
    return hit ? &hit->collider->gameObject() : nullptr;
  }

  engine::Camera* hud = nullptr;
  std::vector<engine::GameObject*> dialogs;
};

TEST_P(Interface, ButtonsKeepTheirShapeAndAreHitWhereTheyAreDrawn) {
  int buttons = 0;
  eachView([&](const engine::GameObject* shown) {
    for (const auto& o : engine.scene().objects()) {
      if (!o->activeInHierarchy() || !o->findComponent<game::DialogButton>()) continue;
      // A dialog covers what is behind it (the settings' panel takes the touches there).
      if (shown && !o->transform().isChildOf(shown->transform())) continue;
      ++buttons;
      const Box box = drawn(*o);
      const Vec2 low = pixel(box.min), high = pixel(box.max), size = high - low;
      const Vec2 picture = o->findComponent<engine::SpriteRenderer>()->spriteSize();
      EXPECT_NEAR(size.x / size.y, picture.x / picture.y, 0.05f * picture.x / picture.y)
          << o->path() << " drawn " << size.x << " x " << size.y << " pixels";
      // Pressed just inside each edge and corner of its picture it is hit; just outside, not.
      const Vec2 middle = (low + high) * 0.5f;
      for (const Vec2 way : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1), Vec2(1, 1),
                             Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1)}) {
        const Vec2 inside = middle + way * (size * 0.5f - 2.0f);
        const Vec2 outside = middle + way * (size * 0.5f + 2.0f);
        EXPECT_EQ(hitAt(inside), o.get())
            << o->path() << " pressed at (" << inside.x << ", " << inside.y << ")";
        EXPECT_NE(hitAt(outside), o.get())
            << o->path() << " pressed at (" << outside.x << ", " << outside.y << ")";
      }
    }
  });
  if (std::get<0>(GetParam()) != std::string("Loading")) {
    EXPECT_GT(buttons, 0);
  }
}

TEST_P(Interface, EveryLabelFitsItsPlate) {
  const Vec2 size(static_cast<float>(engine.screen().width),
                  static_cast<float>(engine.screen().height));
  std::map<std::string, engine::FontAtlas> atlases;
  for (const auto& o : engine.scene().objects()) {
    const auto* label = o->findComponent<engine::TextLabel>();
    if (!o->activeInHierarchy() || !label) continue;
    ASSERT_TRUE(label->font) << o->path();
    if (!atlases.count(label->font->path)) {
      auto atlas = engine::FontAtlas::loadFile(label->font->path);
      ASSERT_TRUE(atlas) << label->font->path;
      atlases.emplace(label->font->path, std::move(*atlas));
    }
    const auto longest = kLongestTexts.find(o->path());
    const std::string text = longest != kLongestTexts.end() ? longest->second : label->text;
    std::vector<engine::GlyphQuad> quads;
    const engine::TextBounds b =
        engine::layoutText(atlases.at(label->font->path), text,
                           {label->characterSize, label->lineSpacing, label->textAnchor()}, quads);
    const Vec3 s = o->transform().lossyScale(), at = o->transform().position();
    const Box words{Vec2(at) + b.min * Vec2(s), Vec2(at) + b.max * Vec2(s)};

    // Its plate: the picture it is written on (its parent's, or the panel of its dialog),
    // narrowed to the named area of that picture it is centred in; else the whole screen.
    const engine::GameObject* plate = nullptr;
    if (engine::Transform* parent = o->transform().parent()) {
      engine::GameObject& p = parent->gameObject();
      if (p.findComponent<engine::SpriteRenderer>()) {
        plate = &p;
      } else if (engine::GameObject* panel = engine.scene().findPath("Panel", &p)) {
        plate = panel;
      }
    }
    Box room{{0.0f, 0.0f}, size};
    std::string roomName = "the screen";
    if (plate) {
      const Box whole = drawn(*plate);
      room = whole;
      roomName = plate->path();
      const auto* r = plate->findComponent<engine::SpriteRenderer>();
      const Vec2 scale = Vec2(whole.size()) / r->spriteSize() / kPixelsPerUnit;
      for (const auto& [name, a] : spriteAreas(r->spriteName()).items()) {
        const Box area{whole.min + Vec2(a["x"], a["y"]) * scale,
                       whole.min + Vec2(a["x"].get<float>() + a["width"].get<float>(),
                                        a["y"].get<float>() + a["height"].get<float>()) *
                                       scale};
        const Vec2 middle = (area.min + area.max) * 0.5f;
        if (glm::length(middle - (words.min + words.max) * 0.5f) < 0.02f) {
          room = area;
          roomName = plate->path() + " area " + name;
        }
      }
      EXPECT_TRUE(room.contains(words))
          << o->path() << " \"" << text << "\" spans x " << words.min.x << ".." << words.max.x
          << ", y " << words.min.y << ".." << words.max.y << "; " << roomName << " x " << room.min.x
          << ".." << room.max.x << ", y " << room.min.y << ".." << room.max.y;
    } else {
      const Vec2 low = pixel(words.min), high = pixel(words.max);
      EXPECT_TRUE(room.contains({low, high}))
          << o->path() << " \"" << text << "\" spans pixels x " << low.x << ".." << high.x
          << " of the screen's " << size.x;
    }
  }
}

TEST_P(Interface, TheKnobAtFullReachStaysInsideItsRing) {
  for (const auto& o : engine.scene().objects()) {
    auto* stick = dynamic_cast<game::JoystickBase*>(o->findComponent<game::PlayerJoyStick>());
    if (!stick) stick = o->findComponent<game::PlayerJoyStickMouse>();
    if (!stick || !o->activeInHierarchy()) continue;
    // Screen images scale with the screen's height, as the reach does: one check in
    // reference pixels holds at every shape.
    const game::StickGeometry g = stick->geometry();
    const float knob = g.knobSize / 2.0f * kKnobDiscShare;
    const float rim = g.ringSize / 2.0f * kRingRimShare;
    EXPECT_LE(g.reach * 640.0f + knob, rim) << o->path();
    const auto* ring = engine.scene().findPath("Buttons/Controls/JoystickBase");
    ASSERT_NE(ring, nullptr);
    const engine::Vec4 drawnRing = ring->findComponent<engine::ScreenImage>()->screenRect();
    const engine::Vec4 drawnKnob = o->findComponent<engine::ScreenImage>()->screenRect();
    const float h = static_cast<float>(engine.screen().height);
    const float w = static_cast<float>(engine.screen().width);
    EXPECT_NEAR(drawnRing.z * w, g.ringSize * h / 640.0f, 0.5f) << "the ring is round";
    EXPECT_NEAR(drawnRing.w * h, g.ringSize * h / 640.0f, 0.5f);
    EXPECT_NEAR(drawnKnob.z * w, drawnKnob.w * h, 0.5f) << "the knob is round";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Interface,
                         ::testing::Combine(::testing::ValuesIn(kScenes),
                                            ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  shapeName(std::get<1>(info.param));
                         });

}  // namespace
