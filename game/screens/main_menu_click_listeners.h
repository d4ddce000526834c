// MainMenuClickListeners: the main menu. When it starts it starts the ad networks (banner,
// interstitial, video) and the music and shows the sound setting; its buttons toggle the sound
// (on press), go to horse selection and open the game's store page.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class AudioScript;

class MainMenuClickListeners : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Sound;
  engine::Ref<engine::GameObject> Play;
  engine::Ref<engine::GameObject> RateUs;

  void onStart() override;

 private:
  friend void registerScreenTypes();
  void SoundClickListener(engine::GameObject& sender);
  void PlayClickListener(engine::GameObject& sender);
  void PlayUpClickListener(engine::GameObject& sender);
  void RateUsClickListener(engine::GameObject& sender);
  void RateUsUpClickListener(engine::GameObject& sender);
  void setSoundIcon(const char* spriteName);

  engine::Ref<AudioScript> mAudioScript;
};

}  // namespace game
