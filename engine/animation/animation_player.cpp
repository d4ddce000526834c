/*
 * Plays model clips on scene objects. An Animation adds itself to a list kept with its scene, and
 * AnimationSystem::run steps the live, enabled ones once per call. A step moves the clip time,
 * gathers the events crossed, samples the clip into poses_, fades from the pose held when play()
 * was called, then writes the result to the descendants whose names match model nodes. play() and
 * stop() leave the transforms alone; these change at the next step.
 */
#include "engine/animation/animation_player.h"

#include <algorithm>
#include <functional>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"

namespace engine {
namespace {

struct AnimationList {
  std::vector<Animation*> players;
};

// Creates the list on first use, so neither a component nor the system has to set it up
// beforehand.
AnimationList& listOf(Scene& scene) {
  auto* list = scene.moduleData<AnimationList>("animation");
  if (!list) {
    auto created = std::make_shared<AnimationList>();
    list = created.get();
    scene.setModuleData("animation", created);
  }
  return *list;
}

// emplace keeps the first entry, so with duplicate names the object met first wins, a parent
// before its children.
void collectByName(Transform& t, std::map<std::string, Transform*>& out) {
  out.emplace(t.gameObject().name(), &t);
  for (Transform* c : t.children()) collectByName(*c, out);
}

}  // namespace

// Loaded models stay cached by name, without the ".glb". A failed load is logged and not cached,
// so the next call tries the file again.
std::shared_ptr<const ModelAsset> loadModelAsset(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const ModelAsset>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto model = loadModel(assetPath(name + ".glb"));
  if (!model) {
    logError(model.error());
    return nullptr;
  }
  std::shared_ptr<const ModelAsset> shared = *model;
  cache[name] = shared;
  return shared;
}

Animation::~Animation() {
  // Looks the list up directly, as listOf() would create one just to remove from it.
  if (auto* list = gameObject().scene().moduleData<AnimationList>("animation")) {
    auto& players = list->players;
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
  }
}

void Animation::onCreate() {
  auto& list = listOf(gameObject().scene()).players;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  // The clip is checked here because play() throws on a missing model or clip.
  if (playAutomatically && !clip.empty() && model && model->findClip(clip)) play(clip);
}

const AnimationClip& Animation::findClip(const std::string& name) const {
  if (!model) throw MissingReference("Animation on '" + gameObject().name() + "' has no model");
  const AnimationClip* c = model->findClip(name);
  if (!c) {
    throw MissingReference("clip '" + name + "' is not in " + model->path);
  }
  return *c;
}

bool Animation::loops(const std::string& name) const {
  return std::find(loopingClips.begin(), loopingClips.end(), name) != loopingClips.end();
}

void Animation::play(const std::string& name) {
  // Called for its throw alone: an unknown clip leaves the current one playing.
  findClip(name);
  // Playing the clip that already plays lets it go on; stop() first to start it afresh.
  if (playing_ == name) return;
  if (blendSeconds > 0.0f && posed_) {
    // Copies the pose as last shown, even halfway through another fade. Before the first pose()
    // there is nothing to fade from, so the clip starts at once.
    blendFrom_ = poses_;
    blendLeft_ = blendSeconds;
  }
  playing_ = name;
  time_ = 0.0f;
  firstFrame_ = true;
}

void Animation::stop() {
  playing_.clear();
}

bool Animation::isPlaying(const std::string& name) const {
  return playing_ == name;
}

void Animation::setSpeed(const std::string& name, float s) {
  findClip(name);
  speeds_[name] = s;
}

float Animation::speed(const std::string& name) const {
  auto it = speeds_.find(name);
  return it == speeds_.end() ? 1.0f : it->second;
}

float Animation::clipLength(const std::string& name) const {
  return findClip(name).duration;
}

float Animation::clipGroundSpeed(const std::string& name) const {
  return findClip(name).groundSpeed;
}

// Matches nodes to descendants by name, leaving null where none fits, and resets poses_ to the
// rest pose.
void Animation::bind() {
  nodes_.assign(model->nodes.size(), nullptr);
  nodeLives_.assign(model->nodes.size(), nullptr);
  std::map<std::string, Transform*> byName;
  for (Transform* c : transform().children()) collectByName(*c, byName);
  for (std::size_t i = 0; i < model->nodes.size(); ++i) {
    auto it = byName.find(model->nodes[i].name);
    if (it == byName.end()) continue;
    nodes_[i] = it->second;
    nodeLives_[i] = it->second->gameObject().liveness();
  }
  poses_ = restPoses(*model);
}

void Animation::pose() {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    // The liveness record is tested before the Transform pointer is used, since a bound object may
    // have been destroyed since bind().
    if (!nodes_[i] || !nodeLives_[i]->alive) continue;
    const NodePose& p = poses_[i];
    Transform& t = *nodes_[i];
    t.setLocalPosition(p.translation);
    t.setLocalRotation(p.rotation);
    t.setLocalScale(p.scale);
  }
  posed_ = true;
}

void Animation::blend(float dt) {
  if (blendLeft_ <= 0.0f || blendFrom_.size() != poses_.size()) return;
  blendLeft_ = std::max(0.0f, blendLeft_ - dt);
  // The new clip's share: with blendSeconds 0.3 and a first dt of 0.1, 0.2 is left and w is 1/3;
  // at 0 left, w is 1.
  const float w = 1.0f - blendLeft_ / blendSeconds;
  for (std::size_t i = 0; i < poses_.size(); ++i) {
    NodePose& p = poses_[i];
    const NodePose& from = blendFrom_[i];
    p.translation = glm::mix(from.translation, p.translation, w);
    p.rotation = glm::slerp(from.rotation, p.rotation, w);
    p.scale = glm::mix(from.scale, p.scale, w);
  }
}

void Animation::fire(const AnimationEvent& event) {
  std::vector<Component*> receivers;
  // Both objects' components are gathered before any call, so a handler that changes a component
  // list does not disturb the loop.
  for (const auto& c : gameObject().components()) receivers.push_back(c.get());
  if (GameObject* other = eventReceiver.tryGet()) {
    for (const auto& c : other->components()) receivers.push_back(c.get());
  }
  for (Component* c : receivers) {
    const MethodInfo* method = c->type().method(event.function);
    if (!method || !c->alive()) continue;
    callGuarded(*c, "an animation event", [&] {
      if (event.hasIntArgument && method->takesInt()) {
        method->callWithInt(*c, event.intArgument);
      } else {
        method->call(*c);
      }
    });
  }
}

void Animation::advance(float dt) {
  if (playing_.empty() || !model) return;
  const AnimationClip* c = model->findClip(playing_);
  if (!c) return;
  if (nodes_.size() != model->nodes.size()) bind();
  const std::string name = playing_;
  const float from = firstFrame_ ? kBeforeClipStart : time_;
  const float step = dt * speed(name);
  firstFrame_ = false;
  std::vector<const AnimationEvent*>& events = events_;
  events.clear();
  bool finished = false;
  if (loops(name) && c->duration > 0.0f) {
    // At time_ 0.9 with step 0.3 in a 1-second clip, the window (0.9, 1.2] holds events at 0.95
    // and 0.1, and time_ wraps to 0.2. Backward play fires none.
    if (step >= 0.0f) eventsInLoopingRange(*c, from, time_ + step, events);
    time_ = std::fmod(time_ + step, c->duration);
    // fmod keeps the sign: 0.1 stepped by -0.3 gives -0.2, which becomes 0.8 in a 1-second clip.
    if (time_ < 0.0f) time_ += c->duration;
  } else {
    time_ = std::min(time_ + step, c->duration);
    eventsInRange(*c, from, time_, events);
    finished = time_ >= c->duration;
  }
  sampleClip(*c, time_, poses_);
  blend(dt);
  pose();
  // Cleared before the events fire, so a handler that plays this same clip again restarts it from
  // 0.
  if (finished && playing_ == name) playing_.clear();
  // Events last: a handler may play another clip.
  // Copy: a handler may play another clip, which reuses the list.
  const std::vector<const AnimationEvent*> due = events;
  for (const AnimationEvent* e : due) fire(*e);
}

void AnimationSystem::run(Engine& engine) {
  if (!engine.hasScene()) return;
  auto& list = listOf(engine.scene()).players;
  const float dt = engine.time().delta;
  // Copy into reused storage: a step may create or destroy players.
  stepping_.assign(list.begin(), list.end());
  for (Animation* a : stepping_) {
    if (!a->alive() || !a->isActiveAndEnabled()) continue;
    callGuarded(*a, "its animation step", [&] { a->advance(dt); });
  }
}

void registerAnimation() {
  registerType<Animation>("Animation")
      .field("model", &Animation::model)
      .field("clip", &Animation::clip)
      .field("playAutomatically", &Animation::playAutomatically)
      .field("loopingClips", &Animation::loopingClips)
      .field("eventReceiver", &Animation::eventReceiver)
      .field("blendSeconds", &Animation::blendSeconds)
      .state("playingClip", &Animation::playing_);
  // The type is erased to const void, so whoever receives the pointer must cast it back to const
  // ModelAsset; a failed load stays null.
  Registry::global().addAssetKind("Model", [](const std::string& name) {
    return std::static_pointer_cast<const void>(loadModelAsset(name));
  });
}

}  // namespace engine
