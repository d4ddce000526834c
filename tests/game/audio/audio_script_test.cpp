/*
 * Drives AudioScript in a running engine and checks the clip names that a simulated audio device
 * reports. Most tests send number codes to playMusic and compare started(), which gathers names
 * since the last clearStarted(), or playing(), which tells what sounds now.
 * StaticVariables::soundsEnabled and the jump flag are global switches that the tests flip between
 * calls, so the order of flipping, calling and clearing decides what each check means. Frames are
 * run where a sound has to stop, end or change volume.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "game/state/static_variables.h"
#include "sound_board_fixture.h"

namespace game::testing {
namespace {

using Clips = std::vector<std::string>;

class SoundBoard : public SoundBoardTest {
 protected:
  // The base set-up has to come first, since loading the scene needs its engine and device.
  // Clearing last drops whatever loading started, such as a source that plays on awake, so each
  // test sees just its own sounds.
  void SetUp() override {
    SoundBoardTest::SetUp();
    board = &loadBoardScene();
    clearStarted();
  }
  AudioScript* board = nullptr;
};

struct SourceSetup {
  const char* clip;
  float volume;
  bool loop;
  bool playOnAwake;
};

TEST_F(SoundBoard, CreatesItsFourteenSourcesInOrderOnItsOwnObject) {
  const std::vector<SourceSetup> expected = {
      {"music", 0.5f, true, true},         {"horse_stand", 1.0f, false, false},
      {"sniff", 0.3f, false, false},       {"kick_ground", 0.3f, false, false},
      {"look_around", 1.0f, false, false}, {"eating", 0.5f, false, false},
      {"trot", 1.0f, false, false},        {"walk", 0.9f, false, false},
      {"crash", 1.0f, false, false},       {"gallop", 1.0f, false, false},
      {"whinny", 0.5f, false, false},      {"carrot_pickup", 1.0f, false, false},
      {"breathing", 0.1f, false, false},   {"button_click", 1.0f, false, false}};
  std::vector<engine::AudioSource*> sources;
  // The object holds other components too, at least the AudioScript, so the cast picks out the
  // sources while keeping their order.
  for (const auto& c : board->gameObject().components()) {
    if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) sources.push_back(s);
  }
  // The loop below indexes both lists by the same i, so a size mismatch has to end the test here.
  ASSERT_EQ(sources.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].clip);
    ASSERT_TRUE(sources[i]->clip);
    EXPECT_EQ(sources[i]->clip->name, expected[i].clip);
    EXPECT_FLOAT_EQ(sources[i]->volume, expected[i].volume);
    EXPECT_EQ(sources[i]->loop, expected[i].loop);
    EXPECT_EQ(sources[i]->playOnAwake, expected[i].playOnAwake);
  }
}

struct CodeCase {
  int code;
  const char* clip;  // nullptr: nothing plays
  float volume;
  // GoogleTest finds this by argument lookup and prints "code 5" for a failing case instead of the
  // raw bytes.
  friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << "code " << c.code; }
};

class SoundCodes : public SoundBoard, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(SoundCodes, EachCodePlaysItsSoundOnlyWhileSoundIsOn) {
  const CodeCase c = GetParam();
  board->playMusic(c.code);
  if (c.clip) {
    ASSERT_EQ(started(), Clips{c.clip});
    // Index 0 exists because the ASSERT above has already found exactly one started clip.
    EXPECT_FLOAT_EQ(device().startedSounds()[0].volume, c.volume);
  } else {
    EXPECT_EQ(started(), Clips{});
  }

  clearStarted();
  StaticVariables::soundsEnabled = false;
  board->playMusic(c.code);
  EXPECT_EQ(started(), Clips{}) << "sound off";
}

// Covers -1 to 12 and values outside that range. Codes 10, -2 and the outliers must start nothing;
// their 0.0f volume is not compared, because a null clip takes the other branch.
INSTANTIATE_TEST_SUITE_P(
    AllCodes, SoundCodes,
    ::testing::Values(
        CodeCase{-1, "music", 0.5f}, CodeCase{0, "horse_stand", 1.0f}, CodeCase{1, "sniff", 0.3f},
        CodeCase{2, "eating", 0.5f}, CodeCase{3, "kick_ground", 0.3f},
        CodeCase{4, "look_around", 1.0f}, CodeCase{5, "trot", 1.0f}, CodeCase{6, "walk", 0.9f},
        CodeCase{7, "gallop", 1.0f}, CodeCase{8, "whinny", 0.5f}, CodeCase{9, "crash", 1.0f},
        CodeCase{11, "carrot_pickup", 1.0f}, CodeCase{12, "breathing", 0.1f},
        CodeCase{-2, nullptr, 0.0f}, CodeCase{10, nullptr, 0.0f}, CodeCase{-3, nullptr, 0.0f},
        CodeCase{-100, nullptr, 0.0f}, CodeCase{13, nullptr, 0.0f}, CodeCase{1000, nullptr, 0.0f}));

TEST_F(SoundBoard, MusicStopsOnlyWhenAskedWithSoundOff) {
  board->playMusic(-1);
  board->playMusic(1);
  board->playMusic(-2);
  frames(1);
  EXPECT_TRUE(isPlaying("music")) << "-2 does nothing while sound is on";

  StaticVariables::soundsEnabled = false;
  // The same code that was ignored above now stops the music, as the setting has been switched
  // off. The sniff began only a frame or two ago and lasts a second, so it must still be heard.
  board->playMusic(-2);
  frames(1);
  EXPECT_FALSE(isPlaying("music"));
  EXPECT_TRUE(isPlaying("sniff")) << "horse sounds already playing run to their end";
}

struct RepeatCase {
  int code;
  const char* clip;
  // 1 for a sound that ignores a second call while it plays, 2 for one that starts again over
  // itself.
  int startsForTwoCalls;
  friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << "code " << c.code; }
};

class RepeatedCodes : public SoundBoard, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedCodes, GuardedSoundsAreLeftAloneWhilePlaying) {
  const RepeatCase c = GetParam();
  board->playMusic(c.code);
  frames(1);
  board->playMusic(c.code);
  // The count constructor repeats the name: 2 and "sniff" expect two starts of "sniff", 1 and
  // "trot" a single one.
  EXPECT_EQ(started(), Clips(static_cast<std::size_t>(c.startsForTwoCalls), c.clip));

  // 1.0 * 60 + 2 = 62 frames, a little over one clip length, which also outlasts a second start
  // made one frame after the first.
  frames(static_cast<int>(kClipSeconds * 60) + 2);  // the first one has ended
  clearStarted();
  board->playMusic(c.code);
  EXPECT_EQ(started(), Clips{c.clip}) << "plays again once it has ended";
}

// Music is left out because its source loops, so the step that waits for the clip to end would not
// fit it.
INSTANTIATE_TEST_SUITE_P(
    UnlessPlaying, RepeatedCodes,
    ::testing::Values(RepeatCase{0, "horse_stand", 1}, RepeatCase{5, "trot", 1},
                      RepeatCase{6, "walk", 1}, RepeatCase{7, "gallop", 1},
                      RepeatCase{9, "crash", 1}, RepeatCase{11, "carrot_pickup", 1},
                      RepeatCase{12, "breathing", 1}, RepeatCase{1, "sniff", 2},
                      RepeatCase{2, "eating", 2}, RepeatCase{3, "kick_ground", 2},
                      RepeatCase{4, "look_around", 2}, RepeatCase{8, "whinny", 2}));

TEST_F(SoundBoard, GaitSoundsWaitForTheJumpToEndButOthersDoNot) {
  StaticVariables::isHorseAnimatingJumporRearUp = true;
  // These three calls are dropped, not kept for later: nothing sounds from them once the flag is
  // cleared below.
  for (int code : {5, 6, 7}) board->playMusic(code);
  EXPECT_EQ(started(), Clips{});
  board->playMusic(0);
  board->playMusic(11);
  EXPECT_EQ(started(), (Clips{"horse_stand", "carrot_pickup"}));

  StaticVariables::isHorseAnimatingJumporRearUp = false;
  clearStarted();
  board->playMusic(5);
  board->playMusic(6);
  // The second trot adds no start because the first still plays. The walk did start over it, so
  // each gait is guarded against itself and not against the others.
  board->playMusic(5);
  EXPECT_EQ(started(), (Clips{"trot", "walk"})) << "another gait may start over a playing one";
}

TEST_F(SoundBoard, ClickPlaysOnEveryCallWhileSoundIsOn) {
  board->playButtonClickSound();
  board->playButtonClickSound();
  EXPECT_EQ(started(), (Clips{"button_click", "button_click"}));

  clearStarted();
  StaticVariables::soundsEnabled = false;
  board->playButtonClickSound();
  EXPECT_EQ(started(), Clips{});
}

TEST_F(SoundBoard, StopWalkingSoundStopsTheGaitsEvenWithSoundOff) {
  // Code 1 is the control: it must survive the stop that silences 5, 6 and 7.
  for (int code : {5, 6, 7, 1}) board->playMusic(code);
  frames(1);
  StaticVariables::soundsEnabled = false;
  board->stopWalkingSound();
  frames(1);
  EXPECT_EQ(playing(), Clips{"sniff"});
}

TEST_F(SoundBoard, SoundSettingIsReadAtEveryCall) {
  StaticVariables::soundsEnabled = false;
  board->playMusic(-1);
  StaticVariables::soundsEnabled = true;
  // One start in all shows that the call made with sound off was neither played nor saved up.
  board->playMusic(-1);
  EXPECT_EQ(started(), Clips{"music"});
}

TEST_F(SoundBoard, AnimationEventsCallPlayMusicByNameWithTheCode) {
  // Looks the method up by its registered name, as an animation event does, so renaming or
  // unregistering it breaks this test even where direct calls still compile.
  const engine::MethodInfo* method = board->type().method("playMusic");
  ASSERT_TRUE(method && method->takesInt());
  method->callWithInt(*board, 11);
  ASSERT_TRUE(board->type().method("playButtonClickSound"));
  board->type().method("playButtonClickSound")->call(*board);
  EXPECT_EQ(started(), (Clips{"carrot_pickup", "button_click"}));
}

TEST_F(SoundBoard, AnEmptyClipFieldGivesASilentSource) {
  addScene("Bare",
           R"({"objects": [{"name": "HudCamera", "components": [{"type": "AudioScript"}]}]})");
  ASSERT_TRUE(engine.loadSceneNow("Bare")) << lastError;
  frames(1);
  auto* bare = engine.scene().find("HudCamera")->findComponent<AudioScript>();
  // Runs through every code from -1 to 12 on a component whose clip fields were not set. Each call
  // must pass quietly, with no start and no "stopped" line in the log.
  for (int code = -1; code <= 12; ++code) bare->playMusic(code);
  bare->playButtonClickSound();
  EXPECT_EQ(started(), Clips{});
  EXPECT_EQ(logCount("stopped"), 0);
}

// Hooves duck the music to half while they sound and let it back up half a second after the
// last footfall ends, easing both ways; the menus, with no hooves, keep it at full. (Test
// clips last a second.)
TEST_F(SoundBoard, HoovesDuckTheMusicWhileTheySoundAndLetItBackUp) {
  const auto musicVolume = [&] {
    for (const engine::PlayingSound& s : device().playing()) {
      if (s.clip == "music") return s.volume;
    }
    // Below any real volume, so a check made while the music is not playing fails.
    return -1.0f;
  };
  board->playMusic(-1);
  frames(30);
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f) << "no hooves, no ducking";
  board->playMusic(7);
  frames(6);
  EXPECT_GT(musicVolume(), 0.25f) << "easing down, not snapping";
  EXPECT_LT(musicVolume(), 0.5f);
  // 18 frames are 0.3 s. The gallop is guarded, so a call made while its one-second clip still
  // plays adds nothing, and the hooves sound throughout these 54 frames.
  for (int i = 0; i < 3; ++i) {
    frames(18);
    board->playMusic(7);  // a gallop stride every 0.3 s
  }
  EXPECT_FLOAT_EQ(musicVolume(), 0.25f) << "down to half while the horse gallops";
  // Two seconds cover a clip started by the last call (1 s) and the half-second wait, and leave
  // about half a second for the volume to ease from 0.25 to 0.5.
  frames(120);
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f) << "back up once the last footfall is over";
}

}  // namespace
}  // namespace game::testing
