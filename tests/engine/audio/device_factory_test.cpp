// createAudioDevice: the simulated device on request, OpenAL when a device opens, and the
// silent fallback with one notice when none does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_support.h"
#include "engine/audio/audio_device.h"

namespace {

TEST(AudioDeviceFactory, SimulatedModeNeverTouchesOpenAl) {
  audio_test::LogCapture log;
  auto device = engine::createAudioDevice(engine::AudioMode::Simulated);
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->silent());
  EXPECT_TRUE(log.lines().empty());
}

// OpenAL Soft reads its driver list once per process, so this case holds only in a process of
// its own, which is how ctest runs every case.
TEST(AudioDeviceFactory, RealModeWithoutASoundDeviceRunsSilentWithOneNotice) {
  if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1) {
    GTEST_SKIP() << "run alone (ctest does): OpenAL may already be set up in this process";
  }
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  audio_test::LogCapture log;
  auto device = engine::createAudioDevice(engine::AudioMode::Real);
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->silent());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"audio: no sound device, running silent"}));
  auto id = device->play(audio_test::makeClip("music", 1.0), 1.0f, true);
  EXPECT_TRUE(device->isPlaying(id));
}

TEST(AudioDeviceFactory, RealModeOnTheNullDriverPlaysThroughOpenAl) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  auto device = engine::createAudioDevice(engine::AudioMode::Real);
  ASSERT_NE(device, nullptr);
  if (device->silent()) GTEST_SKIP() << "OpenAL has no null driver here";
  auto id = device->play(audio_test::makeClip("music", 1.0), 1.0f, true);
  EXPECT_TRUE(device->isPlaying(id));
}

}  // namespace
