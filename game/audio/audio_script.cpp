/*
 * Plays a scene's music and sound effects through audio sources built once at creation, and keeps
 * their volumes in step with the settings. Creation must come first, since every later call goes
 * through the stored source references. Play requests pass a check of the global sound switch
 * before they reach a source. Each frame then looks at the gait sources, whoever started them, and
 * eases the music down or back up. Both the settings and this easing feed the music's volume,
 * while the other sources follow the effects gain alone.
 */
#include "game/audio/audio_script.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"
#include "game/state/settings.h"
#include "game/state/static_variables.h"

namespace game {
namespace {

constexpr float kMusicVolume = 0.5f;
// Recorded from the game's own output in free mode: the music alone at -20.5 dBFS RMS, ducked
// to -26.5 while riding; the hooves alone about -25 at the walk, -19 at the trot and -15 at
// the gallop, so every gait is heard over the music.
constexpr float kWalkVolume = 0.9f, kTrotVolume = 1.0f, kGallopVolume = 1.0f;
// Halving the amplitude lowers the music by about 6 dB, which is the step between the two music
// levels recorded above.
constexpr float kMusicWhileRiding = 0.5f;  // share of kMusicVolume while hooves sound
// The gait clips do not loop, so this hold bridges short gaps between them and keeps the music
// from pumping up and down.
constexpr double kRidingHold = 0.5;        // seconds after a footfall that still count as riding
constexpr float kDuckSeconds = 0.4f;       // how long the music takes to ease down or back

}  // namespace

// Adds a source to this component's own object and lists it in effects_ with its unscaled level.
// applyVolumes always multiplies from that level, so repeated settings changes do not compound:
// 0.9 at an effects gain of 0.5 gives 0.45 each time.
AudioScript::Source AudioScript::addSource(const Clip& clip, float volume, bool loop,
                                           bool playOnAwake) {
  auto& source = gameObject().addComponent<engine::AudioSource>();
  source.clip = clip;
  source.loop = loop;
  source.playOnAwake = playOnAwake;
  source.volume = volume;
  Source ref = source.ref<engine::AudioSource>();
  effects_.emplace_back(ref, volume);
  return ref;
}

void AudioScript::applyVolumes() {
  appliedRevision_ = settingsRevision();
  applyMusicVolume();
  for (const auto& [source, level] : effects_) source->setVolume(level * effectsGain());
}

// Multiplies three independent factors, so easing and a settings change can happen together
// without overwriting each other. While riding at a music gain of 1 the result is 0.5 * 0.5 =
// 0.25.
void AudioScript::applyMusicVolume() {
  bgMusicAudioSource->setVolume(kMusicVolume * musicShare_ * musicGain());
}

void AudioScript::onCreate() {
  // The music has to be added before the list is cleared, and every effect after it; otherwise
  // applyVolumes would scale the music by the effects gain or miss an effect.
  bgMusicAudioSource = addSource(bgMusic, kMusicVolume, true, true);
  effects_.clear();  // the music follows its own volume
  horseStandSource = addSource(horseStandClip, 1.0f, false, false);
  snorSource = addSource(SniffClip, 0.3f, false, false);
  snorSource2 = addSource(kickGroundClip, 0.3f, false, false);
  snorSource4 = addSource(lookAroundClip, 1.0f, false, false);
  eatingSource = addSource(eatingClip, 0.5f, false, false);
  trotClipSource = addSource(trotClip, kTrotVolume, false, false);
  walkSource = addSource(walkClip, kWalkVolume, false, false);
  crashSource = addSource(crashClip, 1.0f, false, false);
  runSource = addSource(runClip, kGallopVolume, false, false);
  singleWheenSource = addSource(singleWheenClip, 0.5f, false, false);
  ElementGetSource = addSource(ElementGetClip, 1.0f, false, false);
  breathingSource = addSource(breathingClip, 0.1f, false, false);
  buttonClickSource = addSource(buttonClick, 1.0f, false, false);
  // Runs last because the sources still carry their raw levels, and one added later would keep its
  // own until the settings revision changes.
  applyVolumes();
}

void AudioScript::playIfIdle(const Source& source) {
  if (!source->isPlaying()) source->play();
}

// The jump flag is checked only when a sound is to start; a gait clip already playing is not cut
// off here.
void AudioScript::playGait(const Source& source) {
  if (!source->isPlaying() && !StaticVariables::isHorseAnimatingJumporRearUp) source->play();
}

void AudioScript::onFrame() {
  if (appliedRevision_ != settingsRevision()) applyVolumes();
  const double now = engine::time().now;
  if (walkSource->isPlaying() || trotClipSource->isPlaying() || runSource->isPlaying()) {
    lastHoof_ = now;
  }
  const bool riding = now - lastHoof_ < kRidingHold;
  const float wanted = riding ? kMusicWhileRiding : 1.0f;
  // The distance between the two shares is covered in kDuckSeconds whatever the frame rate: a 0.02
  // s frame moves 0.025, so 0.5 takes 20 frames.
  const float step = engine::deltaTime() / kDuckSeconds * (1.0f - kMusicWhileRiding);
  // Exact comparison works because the clamping below lands on the wanted share itself and never
  // steps past it.
  if (musicShare_ == wanted) return;
  musicShare_ = wanted < musicShare_ ? std::max(wanted, musicShare_ - step)
                                     : std::min(wanted, musicShare_ + step);
  applyMusicVolume();
}

// The horse's idle, gait, crash and pick-up codes leave a playing source alone, while codes 1 to 4
// and 8 call play even if theirs is still sounding.
void AudioScript::playMusic(int animation) {
  if (!StaticVariables::soundsEnabled) {
    // Switching sound off stops only the music; sounds already playing run to their end.
    if (animation == -2) bgMusicAudioSource->stop();
    return;
  }
  switch (animation) {
    case -1:
      bgMusicAudioSource->play();
      break;
    case 0:
      playIfIdle(horseStandSource);
      break;
    case 1:
      snorSource->play();
      break;
    case 2:
      eatingSource->play();
      break;
    case 3:
      snorSource2->play();
      break;
    case 4:
      snorSource4->play();
      break;
    case 5:
      playGait(trotClipSource);
      break;
    case 6:
      playGait(walkSource);
      break;
    case 7:
      playGait(runSource);
      break;
    case 8:
      singleWheenSource->play();
      break;
    case 9:
      playIfIdle(crashSource);
      break;
    case 11:
      playIfIdle(ElementGetSource);
      break;
    case 12:
      playIfIdle(breathingSource);
      break;
    default:  // -2 (music stays on while sound is on), 10 and unknown codes
      break;
  }
}

void AudioScript::playButtonClickSound() {
  if (StaticVariables::soundsEnabled) buttonClickSource->play();
}

// Ignores the sound switch, so hooves can be silenced at any time. The music stays lowered until
// kRidingHold has passed since they were last heard.
void AudioScript::stopWalkingSound() {
  trotClipSource->stop();
  walkSource->stop();
  runSource->stop();
}

// Being a friend of the class lets this function bind the private sources and musicShare_. Callers
// that use a method by name depend on these exact strings.
void registerAudioTypes() {
  engine::registerType<AudioScript>("AudioScript")
      .field("ElementGetClip", &AudioScript::ElementGetClip)
      .field("breathingClip", &AudioScript::breathingClip)
      .field("bgMusic", &AudioScript::bgMusic)
      .field("horseStandClip", &AudioScript::horseStandClip)
      .field("SniffClip", &AudioScript::SniffClip)
      .field("kickGroundClip", &AudioScript::kickGroundClip)
      .field("lookAroundClip", &AudioScript::lookAroundClip)
      .field("eatingClip", &AudioScript::eatingClip)
      .field("buttonClick", &AudioScript::buttonClick)
      .field("trotClip", &AudioScript::trotClip)
      .field("walkClip", &AudioScript::walkClip)
      .field("runClip", &AudioScript::runClip)
      .field("singleWheenClip", &AudioScript::singleWheenClip)
      .field("crashClip", &AudioScript::crashClip)
      .state("ElementGetSource", &AudioScript::ElementGetSource)
      .state("breathingSource", &AudioScript::breathingSource)
      .state("bgMusicAudioSource", &AudioScript::bgMusicAudioSource)
      .state("horseStandSource", &AudioScript::horseStandSource)
      .state("snorSource", &AudioScript::snorSource)
      .state("snorSource2", &AudioScript::snorSource2)
      .state("snorSource4", &AudioScript::snorSource4)
      .state("eatingSource", &AudioScript::eatingSource)
      .state("buttonClickSource", &AudioScript::buttonClickSource)
      .state("trotClipSource", &AudioScript::trotClipSource)
      .state("walkSource", &AudioScript::walkSource)
      .state("runSource", &AudioScript::runSource)
      .state("crashSource", &AudioScript::crashSource)
      .state("singleWheenSource", &AudioScript::singleWheenSource)
      .state("musicShare", &AudioScript::musicShare_)
      .method("playMusic", &AudioScript::playMusic)
      .method("playButtonClickSound", &AudioScript::playButtonClickSound)
      .method("stopWalkingSound", &AudioScript::stopWalkingSound);
}

}  // namespace game
