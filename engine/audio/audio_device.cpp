/*
 * Real mode tries OpenAL first; if that fails, the reason is logged and control falls through to
 * the simulated device that the other mode gets directly.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/openal_audio_device.h"
#include "engine/audio/simulated_audio_device.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioDevice> createAudioDevice(AudioMode mode) {
  if (mode == AudioMode::Real) {
    auto device = OpenAlAudioDevice::open();
    if (device) return std::move(*device);
    logInfo("audio: " + device.error() + ", running silent");
  }
  return std::make_unique<SimulatedAudioDevice>();
}

}  // namespace engine
