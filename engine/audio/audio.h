// engine/audio: sound for the engine. Clips are decoded from WAV or Ogg Vorbis files
// (audio_clip.h) and played on an AudioDevice (audio_device.h): OpenAL where there is a sound
// device, a silent clock-driven simulation headless, in tests and as the fallback. The
// engine's audio-source component sits on top; this folder knows nothing of scene objects.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/simulated_audio_device.h"
