// The OpenAL device on OpenAL Soft's null driver: a real device that mixes in real time and
// plays silence. Skipped where no device opens at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_test_support.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/openal_audio_device.h"

namespace {

using audio_test::makeClip;
using engine::OpenAlAudioDevice;
using engine::VoiceId;

class OpenAlDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // Never make noise on a developer's machine, whatever the environment says.
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto opened = OpenAlAudioDevice::open();
    if (!opened) GTEST_SKIP() << "no OpenAL device: " << opened.error();
    device_ = std::move(*opened);
  }

  std::unique_ptr<OpenAlAudioDevice> device_;
};

TEST_F(OpenAlDevice, PlaysListsAndStopsAVoice) {
  EXPECT_FALSE(device_->silent());
  device_->update(4.0);
  VoiceId id = device_->play(makeClip("bgMusic", 0.5, 2), 0.5f, true);
  ASSERT_TRUE(id.valid());
  EXPECT_TRUE(device_->isPlaying(id));
  device_->setVolume(id, 0.25f);
  EXPECT_EQ(device_->playing(), (std::vector<engine::PlayingSound>{{"bgMusic", 0.25f, true, 4.0}}));
  device_->stop(id);
  EXPECT_FALSE(device_->isPlaying(id));
  EXPECT_TRUE(device_->playing().empty());
}

TEST_F(OpenAlDevice, StaleIdsAreHarmless) {
  VoiceId old = device_->play(makeClip("click", 1.0), 1.0f, true);
  device_->stop(old);
  VoiceId fresh = device_->play(makeClip("snort", 1.0), 0.7f, true);
  ASSERT_EQ(fresh.index, old.index);
  device_->stop(old);
  device_->setVolume(old, 0.0f);
  EXPECT_FALSE(device_->isPlaying(old));
  EXPECT_TRUE(device_->isPlaying(fresh));
  EXPECT_FALSE(device_->isPlaying(VoiceId{}));
  EXPECT_FALSE(device_->isPlaying(VoiceId{999, 1}));
  ASSERT_EQ(device_->playing().size(), 1u);
  EXPECT_FLOAT_EQ(device_->playing()[0].volume, 0.7f);
}

TEST_F(OpenAlDevice, AOneShotEndsOnItsOwnAndItsSourceIsReused) {
  VoiceId id = device_->play(makeClip("blip", 0.02), 1.0f, false);
  ASSERT_TRUE(id.valid());
  // The null driver mixes in real time; wait generously for 20 ms of sound to run out.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (device_->isPlaying(id) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(device_->isPlaying(id));
  device_->update(1.0);
  VoiceId next = device_->play(makeClip("blip", 1.0), 1.0f, true);
  EXPECT_EQ(next.index, id.index);
  EXPECT_NE(next, id);
  EXPECT_TRUE(device_->isPlaying(next));
}

TEST_F(OpenAlDevice, DropsSoundsBeyondItsSourcePoolUntilOneStops) {
  ASSERT_EQ(device_->voiceCapacity(), engine::kMaxVoices);
  auto loop = makeClip("loop", 0.5);
  std::vector<VoiceId> ids;
  for (std::size_t i = 0; i < device_->voiceCapacity(); ++i) {
    ids.push_back(device_->play(loop, 1.0f, true));
    ASSERT_TRUE(ids.back().valid());
  }
  EXPECT_FALSE(device_->play(loop, 1.0f, true).valid());
  device_->stop(ids[3]);
  EXPECT_TRUE(device_->play(loop, 1.0f, true).valid());
  EXPECT_EQ(device_->playing().size(), engine::kMaxVoices);
}

TEST_F(OpenAlDevice, UploadsEachClipOnceAndFreesItsBufferWhenTheClipIsGone) {
  auto clip = makeClip("trot", 1.0);
  VoiceId a = device_->play(clip, 1.0f, true);
  VoiceId b = device_->play(clip, 1.0f, true);
  EXPECT_EQ(device_->cachedBufferCount(), 1u);
  device_->update(0.0);
  EXPECT_EQ(device_->cachedBufferCount(), 1u);  // still playing
  device_->stop(a);
  device_->stop(b);
  clip.reset();
  device_->update(0.1);
  EXPECT_EQ(device_->cachedBufferCount(), 0u);

  // A new clip may take the old one's address; it must get its own buffer, not the stale one.
  VoiceId c = device_->play(makeClip("walk", 0.5), 1.0f, true);
  EXPECT_TRUE(device_->isPlaying(c));
  EXPECT_EQ(device_->cachedBufferCount(), 1u);
}

TEST_F(OpenAlDevice, MuteAndResumeLeaveVoicesPlaying) {
  VoiceId id = device_->play(makeClip("music", 1.0), 1.0f, true);
  device_->setMasterMute(true);
  device_->resume();
  EXPECT_TRUE(device_->masterMuted());
  EXPECT_TRUE(device_->isPlaying(id));
  device_->setMasterMute(false);
  EXPECT_FALSE(device_->masterMuted());
}

TEST_F(OpenAlDevice, PausedVoicesAreUnheardKeptAndGoOnAfter) {
  device_->play(makeClip("music", 1.0), 0.5f, true);
  device_->setPaused(true);
  VoiceId late = device_->play(makeClip("neigh", 1.0), 1.0f, false);  // held from its start
  EXPECT_TRUE(device_->playing().empty());
  device_->update(0.1);  // an update while paused keeps the held voices
  device_->setPaused(false);
  ASSERT_EQ(device_->playing().size(), 2u);
  EXPECT_EQ(device_->playing()[0].clip, "music");
  EXPECT_TRUE(device_->isPlaying(late));
}

TEST_F(OpenAlDevice, ShutsDownWithVoicesStillPlaying) {
  for (int i = 0; i < 8; ++i) device_->play(makeClip("m" + std::to_string(i), 1.0), 1.0f, true);
  device_.reset();
  // A second device opens cleanly after the first released the context.
  auto again = OpenAlAudioDevice::open();
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_TRUE((*again)->play(makeClip("x", 1.0), 1.0f, true).valid());
}

}  // namespace
