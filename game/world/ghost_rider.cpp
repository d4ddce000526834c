/*
 * Loads the level's stored ride at the start, then each frame turns the referee's countdown into a
 * rising clock that drives both the recording and the replay. The new ride goes to the store once,
 * when the goal is reached; best_ keeps the loaded ride until the level starts again.
 */
#include "game/world/ghost_rider.h"

#include "engine/animation/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/platform/services/key_value_store.h"
#include "game/state/settings.h"

namespace game {

void GhostRider::onStart() {
  startClock = Referee->targetTime;
  engine::KeyValueStore& store = engine::store();
  const std::string name = ghostFileName(Referee->Level);
  if (Referee->Level > 0) {
    if (const auto bytes = store.readFile(name)) {
      auto ride = decodeGhost(*bytes);
      if (ride) {
        best_ = std::move(*ride);
      } else {
        // best_ stays empty here, so the ghost is hidden and the next finished ride is stored even
        // without a new best time.
        store.setFileAside(name, ride.error());
      }
    }
  }
  showIfWanted(0.0f);
}

void GhostRider::showIfWanted(float clock) {
  const bool wanted = !best_.empty() && setting(Setting::Ghost) == 1;
  // The object's own active flag is checked too, so a ghost authored as active is still hidden on
  // the first call, when shown is already false.
  if (wanted == shown && Ghost->activeSelf() == shown) return;
  shown = wanted;
  Ghost->setActive(shown);
  if (shown) moveGhost(clock);
}

void GhostRider::onFrame() {
  // The countdown falls, so a start of 60 and a present 57.5 give 2.5.
  const float clock = startClock - Referee->targetTime;
  if (!kept) {
    if (Referee->goalReached()) {
      kept = true;
      keepIfBest();
    } else {
      record(clock);
    }
  }
  showIfWanted(clock);
  if (shown) moveGhost(clock);
}

void GhostRider::record(float clock) {
  // One sample for every step of the clock passed, so sample i is always the ride at i steps
  // of time, however long a frame took.
  const engine::Transform& horse = Player->transform();
  const GhostSample now{horse.position(), horse.eulerAngles().y,
                        ghostClipIndex(Player->getComponent<engine::Animation>()->playingClip())};
  // At 10 samples a second, a clock of 0.25 fills samples 0, 1 and 2; a long frame repeats the
  // same pose. Recording stops at kMostGhostSamples.
  while (recording_.size() < kMostGhostSamples &&
         static_cast<float>(recording_.size()) <= clock * kGhostSamplesPerSecond) {
    recording_.push_back(now);
  }
}

void GhostRider::keepIfBest() {
  if (Referee->Level <= 0 || recording_.empty()) return;
  if (!Referee->win().newBest && !best_.empty()) return;
  engine::store().writeFile(ghostFileName(Referee->Level), encodeGhost(recording_));
}

void GhostRider::moveGhost(float clock) {
  const GhostSample s = ghostAt(best_, clock);
  engine::Transform& ghost = Ghost->transform();
  ghost.setPosition(s.position);
  ghost.setEulerAngles({0.0f, s.heading, 0.0f});
  auto anim = Ghost->getComponent<engine::Animation>();
  const char* clip = kGhostClips[s.clip];
  if (anim->playingClip() != clip) anim->play(clip);
}

}  // namespace game
