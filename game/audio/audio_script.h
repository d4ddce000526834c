// AudioScript: the sound board of a scene, on the object named "HudCamera".
//
// It owns one audio source per sound of the game, created on its own object in its creation
// step, and plays them on request. Components find the board when their scene starts
// (scene().find("HudCamera")->getComponent<AudioScript>()) and call:
//   playMusic(code)         -2 stops, -1 starts the music; 0..12 horse and pick-up sounds
//   playButtonClickSound()  the button click
//   stopWalkingSound()      stops the three gait sounds
// Authored animation events call playMusic by name with an int code. Every request that
// starts a sound obeys StaticVariables::soundsEnabled. While hooves sound (a gait sound plays
// or played within the last half second) the music eases down, so the riding is heard.
// Nothing is reported: an unknown code does nothing and a clip left empty in the scene gives a
// source that plays nothing.
// Each source plays at its own level times the music or effects volume of the settings, and
// follows a change of them in the next frame.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Registers AudioScript with its clip fields, source state and methods.
void registerAudioTypes();

class AudioScript : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  Clip ElementGetClip;
  Clip breathingClip;
  Clip bgMusic;
  Clip horseStandClip;
  Clip SniffClip;
  Clip kickGroundClip;
  Clip lookAroundClip;
  Clip eatingClip;
  Clip buttonClick;
  Clip trotClip;
  Clip walkClip;
  Clip runClip;
  Clip singleWheenClip;
  Clip crashClip;

  void onCreate() override;
  void onFrame() override;

  // `animation` is a sound code; see the header comment.
  void playMusic(int animation);
  void playButtonClickSound();
  void stopWalkingSound();

 private:
  friend void registerAudioTypes();
  using Source = engine::Ref<engine::AudioSource>;

  Source addSource(const Clip& clip, float volume, bool loop, bool playOnAwake);
  void applyVolumes();
  void applyMusicVolume();
  // Plays unless the source is already playing.
  static void playIfIdle(const Source& source);
  // A gait sound: not while a jump runs, nor over itself.
  static void playGait(const Source& source);

  Source ElementGetSource;
  Source breathingSource;
  Source bgMusicAudioSource;
  Source horseStandSource;
  Source snorSource;
  Source snorSource2;
  Source snorSource4;
  Source eatingSource;
  Source buttonClickSource;
  Source trotClipSource;
  Source walkSource;
  Source runSource;
  Source crashSource;
  Source singleWheenSource;
  double lastHoof_ = -1e9;   // game time a gait sound was last heard playing
  float musicShare_ = 1.0f;  // of the music's authored volume, lowered while riding

  // Every source but the music with its own level; the settings' effects volume scales them.
  std::vector<std::pair<Source, float>> effects_;
  int appliedRevision_ = -1;
};

}  // namespace game
