// The silent device: voices live exactly as long as their clips by the engine clock, ids go
// stale safely, and what plays (and what was started) can be listed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_support.h"
#include "engine/audio/simulated_audio_device.h"

namespace {

using audio_test::makeClip;
using engine::PlayingSound;
using engine::SimulatedAudioDevice;
using engine::VoiceId;

// One frame at 60 frames per second, in seconds.
constexpr double kStep = 1.0 / 60.0;

// The voice starts at 10.0 and is due to end at 10.51. Frame 30 falls at 10.5 and still plays;
// frame 31 falls at about 10.517 and does not.
TEST(SimulatedDevice, OneShotPlaysForTheClipLengthByTheEngineClock) {
  SimulatedAudioDevice device;
  auto clip = makeClip("neigh", 0.51);
  // update takes the absolute engine time, not a step. Starting away from zero shows that a
  // voice's age counts from its own start.
  device.update(10.0);
  VoiceId id = device.play(clip, 1.0f, false);
  ASSERT_TRUE(id.valid());
  int framesPlaying = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    device.update(10.0 + frame * kStep);
    framesPlaying += device.isPlaying(id);
    EXPECT_EQ(device.isPlaying(id), frame <= 30) << "frame " << frame;
  }
  EXPECT_EQ(framesPlaying, 30);  // 30 frames of 1/60 s fit in 0.51 s
  EXPECT_TRUE(device.playing().empty());
}

// A single update jumps an hour ahead, 36000 times the clip's length, and the loop must survive
// it.
TEST(SimulatedDevice, LoopingVoicePlaysUntilStopped) {
  SimulatedAudioDevice device;
  VoiceId id = device.play(makeClip("music", 0.1), 0.5f, true);
  device.update(3600.0);
  EXPECT_TRUE(device.isPlaying(id));
  device.stop(id);
  EXPECT_FALSE(device.isPlaying(id));
  EXPECT_TRUE(device.playing().empty());
}

// A paused voice still counts as playing by its id but is left out of the playing() list, which
// holds what can be heard.
TEST(SimulatedDevice, PausedVoicesAreHeldUnheardAndGoOnAfter) {
  SimulatedAudioDevice device;
  VoiceId music = device.play(makeClip("music", 0.1), 0.5f, true);
  VoiceId neigh = device.play(makeClip("neigh", 0.5), 1.0f, false);
  device.setPaused(true);
  EXPECT_TRUE(device.playing().empty());
  // Counting this time would end the 0.5 s neigh at once.
  device.update(60.0);  // a frame that should not have run: the one-shot is not used up
  EXPECT_TRUE(device.isPlaying(music));
  EXPECT_TRUE(device.isPlaying(neigh));
  device.setPaused(false);
  EXPECT_EQ(device.playing().size(), 2u);
  // Also an absolute time, measured against voices started at 0: 0.6 is past the neigh's 0.5 s,
  // while the music loops on.
  device.update(0.6);
  EXPECT_TRUE(device.isPlaying(music));
  EXPECT_FALSE(device.isPlaying(neigh));
}

// No update runs in between, so stop has to take effect by itself, well before the clip's 2 s are
// over.
TEST(SimulatedDevice, StopEndsAVoiceAtOnce) {
  SimulatedAudioDevice device;
  VoiceId id = device.play(makeClip("trot", 2.0), 1.0f, false);
  EXPECT_TRUE(device.isPlaying(id));
  device.stop(id);
  EXPECT_FALSE(device.isPlaying(id));
  device.stop(id);  // a second stop is harmless
  EXPECT_FALSE(device.isPlaying(id));
}

// An id is a slot index plus a generation. Reusing a slot changes the generation, which is how a
// kept old id is told apart from the new voice's.
TEST(SimulatedDevice, StaleIdNeverTouchesTheVoiceThatReusedItsSlot) {
  SimulatedAudioDevice device;
  VoiceId old = device.play(makeClip("click", 1.0), 1.0f, false);
  device.stop(old);
  VoiceId fresh = device.play(makeClip("snort", 1.0), 0.8f, false);
  ASSERT_EQ(fresh.index, old.index);  // same slot, new generation
  ASSERT_NE(fresh, old);

  // Had either call reached the new voice, its volume would no longer be 0.8 or it would have
  // stopped.
  device.setVolume(old, 0.1f);
  device.stop(old);
  EXPECT_FALSE(device.isPlaying(old));
  EXPECT_TRUE(device.isPlaying(fresh));
  ASSERT_EQ(device.playing().size(), 1u);
  EXPECT_FLOAT_EQ(device.playing()[0].volume, 0.8f);
}

TEST(SimulatedDevice, DefaultAndOutOfRangeIdsAreIgnored) {
  SimulatedAudioDevice device;
  device.play(makeClip("music", 1.0), 1.0f, true);
  // The default id, two ids for the first slot with generations that must not match a live voice,
  // and an index far beyond the 32 slots, which has to be refused before it is used for a lookup.
  for (VoiceId id : {VoiceId{}, VoiceId{0, 0}, VoiceId{5000, 1}, VoiceId{0, 7}}) {
    EXPECT_FALSE(device.isPlaying(id));
    device.stop(id);
    device.setVolume(id, 0.0f);
  }
  ASSERT_EQ(device.playing().size(), 1u);
  EXPECT_FLOAT_EQ(device.playing()[0].volume, 1.0f);
}

// Sounds are listed in the order they started, each with the clock value at its play call.
// setVolume changes the listed volume and leaves the start time at 1.0.
TEST(SimulatedDevice, ListsPlayingSoundsWithVolumeLoopAndStartTime) {
  SimulatedAudioDevice device;
  device.update(1.0);
  VoiceId music = device.play(makeClip("bgMusic", 30.0), 0.5f, true);
  device.update(2.0);
  device.play(makeClip("eating", 0.25), 1.0f, false);
  device.setVolume(music, 0.25f);
  EXPECT_EQ(device.playing(), (std::vector<PlayingSound>{{"bgMusic", 0.25f, true, 1.0},
                                                         {"eating", 1.0f, false, 2.0}}));
  // The 0.25 s sound started at 2.0 and ran out at 2.25.
  device.update(2.5);
  EXPECT_EQ(device.playing(), (std::vector<PlayingSound>{{"bgMusic", 0.25f, true, 1.0}}));
}

// The history is separate from the playing list: it keeps each start with its own volume and time,
// even for the same clip twice, until it is cleared. Before the first update the clock reads 0,
// hence the first start time.
TEST(SimulatedDevice, RemembersEverySoundStartedEvenAfterItEnds) {
  SimulatedAudioDevice device;
  auto click = makeClip("click", 0.05);
  device.play(click, 1.0f, false);
  device.update(1.0);
  device.play(click, 0.5f, false);
  device.update(2.0);
  EXPECT_TRUE(device.playing().empty());
  EXPECT_EQ(device.startedSounds(),
            (std::vector<PlayingSound>{{"click", 1.0f, false, 0.0}, {"click", 0.5f, false, 1.0}}));
  device.clearStartedSounds();
  EXPECT_TRUE(device.startedSounds().empty());
}

// NaN must become 0. It compares false with everything, so a plain min/max clamp can let it
// through.
TEST(SimulatedDevice, ClampsVolumesToTheUnitRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f},
                                           {1.0f, 1.0f},  {7.0f, 1.0f}, {nan, 0.0f}};
  for (auto [given, kept] : cases) {
    // A new device for each case keeps the voice under test at position 0. The at() calls throw if
    // nothing is playing, where [] would read past the end.
    SimulatedAudioDevice device;
    VoiceId id = device.play(makeClip("a", 1.0), given, false);
    EXPECT_FLOAT_EQ(device.playing().at(0).volume, kept) << "play volume " << given;
    device.setVolume(id, given);
    EXPECT_FLOAT_EQ(device.playing().at(0).volume, kept) << "set volume " << given;
  }
}

// A default-constructed clip has no samples. The empty clip is tried as a loop, which would
// otherwise hold a slot with nothing to play and no end. A refused sound must not enter the
// history either.
TEST(SimulatedDevice, RefusesMissingAndEmptyClips) {
  SimulatedAudioDevice device;
  auto empty = std::make_shared<engine::AudioClip>();
  EXPECT_FALSE(device.play(nullptr, 1.0f, false).valid());
  EXPECT_FALSE(device.play(empty, 1.0f, true).valid());
  EXPECT_TRUE(device.playing().empty());
  EXPECT_TRUE(device.startedSounds().empty());
}

// The log capture is created first so that it sees whatever the device logs. Two refused plays
// must give one line between them, so a busy scene does not flood the log.
TEST(SimulatedDevice, DropsSoundsBeyondTheVoiceLimitWithOneWarning) {
  audio_test::LogCapture log;
  SimulatedAudioDevice device;
  auto loop = makeClip("loop", 1.0);
  std::vector<VoiceId> ids;
  for (std::size_t i = 0; i < engine::kMaxVoices; ++i) ids.push_back(device.play(loop, 1.0f, true));
  for (VoiceId id : ids) EXPECT_TRUE(id.valid());
  EXPECT_FALSE(device.play(loop, 1.0f, true).valid());
  EXPECT_FALSE(device.play(loop, 1.0f, true).valid());
  ASSERT_EQ(log.lines().size(), 1u);
  // The limit is spelled out in the expected text, so changing kMaxVoices means changing this
  // string too.
  EXPECT_NE(log.lines()[0].find("all 32 voices are busy"), std::string::npos) << log.lines()[0];

  // One freed slot lets exactly one more sound in, which brings the count back to the limit.
  device.stop(ids[7]);
  EXPECT_TRUE(device.play(loop, 1.0f, true).valid());
  EXPECT_EQ(device.playing().size(), engine::kMaxVoices);
}

// Nothing calls stop here: passing the clips' end in update must be enough to give the slots back.
TEST(SimulatedDevice, FinishedVoicesFreeTheirSlots) {
  SimulatedAudioDevice device;
  auto shortClip = makeClip("blip", 0.01);
  for (std::size_t i = 0; i < engine::kMaxVoices; ++i) device.play(shortClip, 1.0f, false);
  device.update(1.0);
  EXPECT_TRUE(device.play(shortClip, 1.0f, false).valid());
}

// Each run builds its own device and clip, so equal results mean that the voices depend on the
// calls and times alone, not on real time or leftover state. The lists are compared for each of
// 120 frames, 2 s in all.
TEST(SimulatedDevice, SameScriptGivesTheSameVoicesEveryRun) {
  auto run = [] {
    SimulatedAudioDevice device;
    auto gallop = makeClip("gallop", 0.4);
    std::vector<std::vector<PlayingSound>> frames;
    for (int frame = 0; frame < 120; ++frame) {
      device.update(frame * kStep);
      // Starts at frames 0, 17, 34 and so on, with volumes 0, 0.2, 0.4 and onwards. Playing
      // between update and playing() puts a new voice in the list of its own starting frame.
      if (frame % 17 == 0) device.play(gallop, 0.1f * static_cast<float>(frame % 5), false);
      frames.push_back(device.playing());
    }
    return frames;
  };
  auto first = run();
  EXPECT_EQ(first, run());
  // The voice from frame 0 ended at 24, the one from 17 lasts until 41 and the one from 34 until
  // 58.
  EXPECT_EQ(first[40].size(), 2u);  // started at frames 17 and 34, 0.4 s = 24 frames each
}

TEST(SimulatedDevice, IsSilentAndKeepsTheMuteSetting) {
  SimulatedAudioDevice device;
  EXPECT_TRUE(device.silent());
  EXPECT_FALSE(device.masterMuted());
  VoiceId id = device.play(makeClip("music", 1.0), 1.0f, true);
  device.setMasterMute(true);
  // resume must not lift the mute: the setting changes through setMasterMute alone.
  device.resume();
  EXPECT_TRUE(device.masterMuted());
  EXPECT_TRUE(device.isPlaying(id));  // muting silences, it does not stop
}

}  // namespace
