/*
 * Turns a sound file into an AudioClip: loadAudioClip reads the bytes and hands them to
 * decodeAudioClip, which picks a decoder by extension and names the result. A failure at either
 * step is passed on as the Error it came with. The layout check here is shared through
 * audio_decoders.h.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/audio/audio_decoders.h"
#include "engine/core/files.h"

namespace engine {
namespace {

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

namespace audio_detail {

std::optional<std::string> findLayoutProblem(long long channels, long long sampleRate) {
  if (channels != 1 && channels != 2) {
    return "unsupported channel count " + std::to_string(channels) + " (expected mono or stereo)";
  }
  // Both limits are themselves accepted.
  if (sampleRate < 1000 || sampleRate > 384000) {
    return "invalid sample rate " + std::to_string(sampleRate);
  }
  return std::nullopt;
}

}  // namespace audio_detail

std::size_t AudioClip::frameCount() const {
  // Six stereo samples make three frames; a channel count of zero gives 0 instead of dividing by
  // it.
  return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

double AudioClip::lengthSeconds() const {
  return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
}

Expected<std::shared_ptr<AudioClip>> decodeAudioClip(const std::string& path,
                                                     std::span<const std::uint8_t> bytes) {
  std::string ext = lowerExtension(path);
  // A path without an extension leaves ext empty and is refused here as well.
  if (ext != ".wav" && ext != ".ogg") {
    return Error{path + ": unsupported sound file type '" + ext + "' (expected .wav or .ogg)"};
  }
  Expected<AudioClip> decoded = ext == ".wav" ? audio_detail::decodeWav(path, bytes)
                                              : audio_detail::decodeVorbis(path, bytes);
  if (!decoded) return Error{decoded.error()};
  auto clip = std::make_shared<AudioClip>(std::move(*decoded));
  // Only the last extension is dropped, so "door.open.ogg" is named "door.open".
  clip->name = std::filesystem::path(path).stem().string();
  return clip;
}

Expected<std::shared_ptr<AudioClip>> loadAudioClip(const std::string& path) {
  auto bytes = readBinaryFile(path);
  if (!bytes) return Error{bytes.error()};
  return decodeAudioClip(path, *bytes);
}

}  // namespace engine
