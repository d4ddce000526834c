// Animation: the component that plays a model's clips on the objects built from that model's
// nodes (children of its own object, found by node name).
//
//   auto anim = horse.getComponent<Animation>();
//   anim->play("Trot");              // stops every other clip; a playing one goes on
//   anim->setSpeed("Gallop", 1.3f);  // per clip, kept across plays
//   anim->isPlaying("Rearing"); anim->clipLength("Jump"); anim->stop();
//
// Clips listed in `loopingClips` loop (also backward, at a negative speed, firing no events
// then); the others play once and then stop, leaving the last pose. With `blendSeconds` above
// 0, a clip that starts eases over that time from the pose the last one left, while only the
// new clip counts as playing. Clip events call methods by name (with their int argument when they
// have one) on the components of this object and of `eventReceiver`. Clips advance in the
// simulation step.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/model_asset.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"

ENGINE_ASSET_KIND(engine::ModelAsset, "Model");

namespace engine {

class Animation : public Component {
 public:
  std::shared_ptr<const ModelAsset> model;
  std::string clip;  // played when the object is created, if playAutomatically
  bool playAutomatically = true;
  std::vector<std::string> loopingClips;
  Ref<GameObject> eventReceiver;
  float blendSeconds = 0.0f;

  ~Animation() override;
  void onCreate() override;
  void play(const std::string& name);
  void stop();
  bool isPlaying(const std::string& name) const;
  bool isPlaying() const { return !playing_.empty(); }
  void setSpeed(const std::string& name, float speed);
  float speed(const std::string& name) const;
  // The clip's length at normal speed; throws MissingReference for a clip the model lacks.
  float clipLength(const std::string& name) const;
  // The clip's ground speed (AnimationClip::groundSpeed); throws as clipLength does.
  float clipGroundSpeed(const std::string& name) const;
  const std::string& playingClip() const { return playing_; }
  float playTime() const { return time_; }

  // Advances the playing clip by dt, poses the nodes and fires the events passed.
  void advance(float dt);

 private:
  friend void registerAnimation();
  const AnimationClip& findClip(const std::string& name) const;
  bool loops(const std::string& name) const;
  void bind();
  void pose();
  void fire(const AnimationEvent& event);
  void blend(float dt);

  std::string playing_;
  float time_ = 0.0f;
  bool firstFrame_ = false;
  std::map<std::string, float> speeds_;
  std::vector<Transform*> nodes_;  // by model node index; null when no object has its name
  std::vector<std::shared_ptr<Liveness>> nodeLives_;
  std::vector<NodePose> poses_;
  std::vector<NodePose> blendFrom_;  // the pose a starting clip eases from
  float blendLeft_ = 0.0f;
  bool posed_ = false;
  std::vector<const AnimationEvent*> events_;
};

// Advances every Animation of the scene; runs in the simulation step before physics.
class AnimationSystem : public System {
 public:
  void run(Engine& engine) override;

 private:
  std::vector<Animation*> stepping_;
};

std::shared_ptr<const ModelAsset> loadModelAsset(const std::string& name);

void registerAnimation();

}  // namespace engine
