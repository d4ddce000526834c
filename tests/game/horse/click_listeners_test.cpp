#include "game/horse/click_listeners.h"
#include "../game_fixture.h"
#include "engine/render/scene_components.h"
#include "game/game_types.h"
#include "game/horse/coats.h"

namespace game {
namespace {

// The values JumpButton, Controls, Pause and PauseObj name other objects of this scene and must
// match them. PauseDialog starts inactive, because an active one hides the controls.
constexpr const char* kLevel = R"({"objects": [
  {"name": "HudCamera", "components": [{"type": "AudioScript"}]},
  {"name": "Hud", "tag": "HUDCamera", "layer": 5, "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3.2}]},
  {"name": "Controls"},
  {"name": "Jump", "tag": "Button", "layer": 5, "position": [3, -2, 0],
   "components": [{"type": "BoxCollider"}, {"type": "DialogButton"}]},
  {"name": "PauseButton", "tag": "Button", "layer": 5, "position": [3, 2, 0],
   "components": [{"type": "BoxCollider"}, {"type": "DialogButton"}]},
  {"name": "PauseDialog", "active": false},
  {"name": "Horse", "components": [{"type": "Animation"},
     {"type": "ClickListeners", "JumpButton": "Jump", "Controls": "Controls",
      "Pause": "PauseButton", "PauseObj": "PauseDialog"}],
   "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "texture": "ponyTexture_01"}]}]}]})";

class HorseControls : public testing::GameTest {
 protected:
  void registerTypes() override { registerGameTypes(); }
  void load() {
    addScene("Level", kLevel);
    ASSERT_TRUE(engine.loadSceneNow("Level")) << lastError;
    useStandInModel();
    frames(1);
  }
  engine::GameObject& object(const char* path) { return *engine.scene().findPath(path); }
  engine::Animation& anim() { return *object("Horse").findComponent<engine::Animation>(); }
  // The key is held for exactly one frame, which counts toward the length of the jump it starts.
  void pressSpace() {
    engine.input().keyEvent("space", true);
    frames(1);
    engine.input().keyEvent("space", false);
  }
};

TEST_F(HorseControls, AHorseThatHasNotBeenRiddenCannotJump) {
  load();
  pressSpace();
  EXPECT_FALSE(StaticVariables::isHorseAnimatingJumporRearUp);
  EXPECT_FALSE(anim().isPlaying("Jump"));
}

TEST_F(HorseControls, AJumpPlaysFastLocksTheButtonAndEndsBeforeTheClip) {
  load();
  StaticVariables::isHorseMoving = true;
  pressSpace();
  EXPECT_TRUE(StaticVariables::isHorseAnimatingJumporRearUp);
  EXPECT_TRUE(anim().isPlaying("Jump"));
  EXPECT_FLOAT_EQ(anim().speed("Jump"), 1.3f);
  EXPECT_FALSE(object("Jump").findComponent<engine::BoxCollider>()->enabled());
  // With the frame in pressSpace, 50 frames or 0.83 s have passed here; two more make 0.87 s,
  // beyond the end. The 0.85 s is not shortened by the play speed of 1.3.
  frames(49);  // the jump lasts its clip's length minus 0.15 s: 0.85 s
  EXPECT_TRUE(StaticVariables::isHorseAnimatingJumporRearUp);
  frames(2);
  EXPECT_FALSE(StaticVariables::isHorseAnimatingJumporRearUp);
  EXPECT_TRUE(anim().isPlaying("Idle"));
  EXPECT_TRUE(object("Jump").findComponent<engine::BoxCollider>()->enabled());
}

// The win's rearing began while the horse was in the air: the jump's end leaves it on.
TEST_F(HorseControls, AJumpEndingDuringTheRearingLeavesTheRearingOn) {
  load();
  StaticVariables::isHorseMoving = true;
  pressSpace();
  frames(20);
  anim().play("Rearing");  // as the level's win does
  // By now 61 frames or 1.02 s have passed since the press, so the jump's end at 0.85 s lies
  // behind. It gives the button back but leaves clip and flag alone.
  frames(40);
  EXPECT_TRUE(anim().isPlaying("Rearing"));
  EXPECT_TRUE(StaticVariables::isHorseAnimatingJumporRearUp);
  EXPECT_TRUE(object("Jump").findComponent<engine::BoxCollider>()->enabled());
}

// Nothing calls the component here: it notices the dialog's active state by itself within one
// frame, both ways.
TEST_F(HorseControls, PauseHidesTheControlsUntilTheDialogCloses) {
  load();
  object("PauseDialog").setActive(true);
  frames(1);
  EXPECT_FALSE(object("Controls").activeSelf());
  EXPECT_FALSE(object("Jump").activeSelf());
  EXPECT_FALSE(object("PauseButton").activeSelf());
  object("PauseDialog").setActive(false);
  frames(1);
  EXPECT_TRUE(object("Controls").activeSelf());
  EXPECT_TRUE(object("Jump").activeSelf());
  EXPECT_TRUE(object("PauseButton").activeSelf());
}

TEST_F(HorseControls, TheCoatFollowsTheChosenHorse) {
  std::vector<std::pair<int, std::string>> cases;
  for (int id = 1; id <= kCoatCount; ++id) cases.emplace_back(id, kCoats[id - 1].texture);
  // Outside the coat table the horse keeps the coat its scene gives it.
  cases.emplace_back(0, "ponyTexture_01");
  cases.emplace_back(kCoatCount + 1, "ponyTexture_01");
  for (const auto& [id, texture] : cases) {
    // The id must be set before loading, since no frame runs between the load and the check. Ids
    // count from 1, so horse 1 wears kCoats[0].
    StaticVariables::HorseId = id;
    sceneTexts.clear();
    addScene("Level" + std::to_string(id) + texture, kLevel);
    ASSERT_TRUE(engine.loadSceneNow("Level" + std::to_string(id) + texture)) << lastError;
    EXPECT_EQ(object("Horse/Body").findComponent<engine::MeshRenderer>()->mainTextureName(),
              texture)
        << "horse " << id;
  }
}

}  // namespace
}  // namespace game
