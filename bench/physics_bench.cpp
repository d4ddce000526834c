// Physics costs per frame: trigger entries among many volumes, raycasts among many boxes, and the
// character controller walking over hills among boxes.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/physics_world.h"

namespace {

using engine::physics::BodyDesc;
using engine::physics::BodyId;
using engine::physics::HeightField;
using engine::physics::Pose;
using engine::physics::Shape;
using engine::physics::World;

constexpr float kArea = 1000.0f;  // every scene spreads over kArea x kArea units

// Takes degrees, unlike the circle angles elsewhere in these benchmarks, which are radians and
// need converting first.
glm::quat aboutY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Triggers the size of pickups and zones: spheres, turned boxes and upright capsules.
void addTriggers(World& world, int count, std::mt19937& random) {
  std::uniform_real_distribution<float> spread(0.0f, kArea);
  std::uniform_real_distribution<float> size(0.3f, 2.0f);
  std::uniform_real_distribution<float> turn(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    BodyDesc desc;
    // Cycling by index splits the shapes evenly whatever the random numbers are: 1000 triggers
    // give 334 spheres, 333 boxes and 333 capsules.
    switch (i % 3) {
      case 0:
        desc.shape = Shape::sphere(size(random));
        break;
      case 1:
        desc.shape = Shape::box({size(random), size(random), size(random)});
        break;
      default:
        desc.shape = Shape::capsule(size(random) * 0.5f, size(random) * 2.0f);
        break;
    }
    // All triggers sit at height 1 and differ only in x, z and heading, so the search for entries
    // is spread over the ground plane.
    desc.pose = {{spread(random), 1.0f, spread(random)}, aboutY(turn(random)), glm::vec3(1.0f)};
    desc.trigger = true;
    world.create(desc);
  }
}

// One frame of a level: the horse's collider moves, then trigger entries are gathered.
void BM_TriggerFrame(benchmark::State& state) {
  World world;
  // A fixed seed gives the same layout on each run, so timings can be compared between runs.
  std::mt19937 random(1);
  addTriggers(world, static_cast<int>(state.range(0)), random);
  BodyDesc horse;
  horse.shape = Shape::capsule(0.5f, 2.0f, {0, 1, 0});
  horse.moving = true;
  BodyId body = world.create(horse);
  float t = 0.0f;
  long entries = 0;
  for (auto _ : state) {
    // A wide loop through the area at riding speed (0.2 units a frame).
    t += 0.2f / 400.0f;
    // The circle has radius 400 around (500, 500), so it stays between 100 and 900 on both axes,
    // inside the area. At 0.0005 radians an iteration, a full lap takes about 12,566 iterations.
    glm::vec3 position{kArea / 2 + 400.0f * std::cos(t), 0.0f, kArea / 2 + 400.0f * std::sin(t)};
    // The pose is set before the query, so each search works with this frame's position and not
    // the last one's.
    world.setPose(body, Pose{position, glm::quat(1, 0, 0, 0), glm::vec3(1.0f)});
    world.findTriggerEntries([&](BodyId, BodyId) { ++entries; });
  }
  // A plain total over the whole run, so it grows with the number of iterations, unlike the ratios
  // reported by the raycast and character benchmarks.
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_TriggerFrame)->Arg(1000)->Arg(10000);

// Builds the shared target for both raycast benchmarks: solid boxes of random size and heading at
// height 0, none of them marked as moving or as triggers. The seed is its own, so the boxes do not
// line up with the ray origins.
World boxWorld(int count) {
  World world;
  std::mt19937 random(2);
  std::uniform_real_distribution<float> spread(0.0f, kArea);
  std::uniform_real_distribution<float> size(0.5f, 3.0f);
  std::uniform_real_distribution<float> turn(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    BodyDesc desc;
    desc.shape = Shape::box({size(random), size(random), size(random)});
    desc.pose = {{spread(random), 0.0f, spread(random)}, aboutY(turn(random)), glm::vec3(1.0f)};
    world.create(desc);
  }
  return world;
}

// Camera-style rays: 100 units along the ground, from random places in random headings.
void BM_RaycastAlongGround(benchmark::State& state) {
  World world = boxWorld(static_cast<int>(state.range(0)));
  std::mt19937 random(3);
  std::uniform_real_distribution<float> spread(0.0f, kArea);
  std::uniform_real_distribution<float> heading(0.0f, 6.2831853f);
  // The rays are drawn before the loop so that random numbers and trigonometry are not timed. The
  // count is a power of two, which the index mask in the loop relies on.
  std::vector<std::pair<glm::vec3, glm::vec3>> rays(1024);
  for (auto& [origin, direction] : rays) {
    float h = heading(random);
    origin = {spread(random), 1.0f, spread(random)};
    // The slight downward slope drops the ray by about 1 unit over its 100, from height 1 to about
    // 0, so it sinks towards the boxes instead of passing over the low ones.
    direction = {std::sin(h), -0.01f, std::cos(h)};
  }
  size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    // Masking with 1023 wraps the index without a division: after ray 1023, i = 1024 gives ray 0
    // again.
    const auto& [origin, direction] = rays[i++ & 1023];
    hits += world.raycast(origin, direction, 100.0f).has_value();
  }
  // kAvgIterations divides by the iteration count, which is one ray each, so the value is the
  // share of rays that hit, from 0 to 1.
  state.counters["hit_ratio"] =
      benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastAlongGround)->Arg(10000);

// Ground probes: straight down.
void BM_RaycastDown(benchmark::State& state) {
  World world = boxWorld(static_cast<int>(state.range(0)));
  std::mt19937 random(4);
  std::uniform_real_distribution<float> spread(0.0f, kArea);
  std::vector<glm::vec3> origins(1024);
  // From height 20, a ray of 50 units reaches -30, well past the boxes centred at height 0.
  for (auto& origin : origins) origin = {spread(random), 20.0f, spread(random)};
  size_t i = 0;
  for (auto _ : state) {
    // The hit is not used otherwise, so it is handed to DoNotOptimize to keep the call from being
    // removed.
    benchmark::DoNotOptimize(world.raycast(origins[i++ & 1023], {0, -1, 0}, 50.0f));
  }
}
BENCHMARK(BM_RaycastDown)->Arg(10000);

// Two waves of amplitude 6 and 1.5, so heights stay within -7.5 and 7.5.
float hills(float x, float z) {
  return 6.0f * std::sin(x * 0.03f) * std::cos(z * 0.025f) + 1.5f * std::sin(x * 0.11f + z * 0.07f);
}

// The horse walking a circle over hilly terrain among 100 boxes, with gravity, one call a frame.
void BM_MoveCharacter(benchmark::State& state) {
  World world;
  auto field = std::make_shared<HeightField>();
  // 257 samples make 256 cells of 2 units, a field 512 units wide, which puts the circle's centre
  // at (256, 256) in its middle.
  field->columns = field->rows = 257;
  field->cellSize = 2.0f;
  // Heights are appended row by row, z outside and x inside, so sample (r, c) lies at index r *
  // 257 + c.
  for (int r = 0; r < field->rows; ++r) {
    for (int c = 0; c < field->columns; ++c) field->heights.push_back(hills(c * 2.0f, r * 2.0f));
  }
  BodyDesc ground;
  ground.shape = Shape::heightField(field);
  world.create(ground);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
  std::uniform_real_distribution<float> offset(-4.0f, 4.0f);
  glm::vec2 center{256.0f, 256.0f};
  const float radius = 60.0f;
  for (int i = 0; i < 100; ++i) {
    float a = angle(random);
    // Each box lands within 4 units per axis of the walking circle, so the character keeps meeting
    // boxes rather than open ground.
    glm::vec2 at = center + radius * glm::vec2(std::cos(a), std::sin(a)) +
                   glm::vec2(offset(random), offset(random));
    BodyDesc box;
    box.shape = Shape::box({1.0f, 1.0f, 1.0f});
    // The angle is in radians and aboutY() takes degrees, hence the factor 57.3. The box is raised
    // by half a unit over the terrain height at its own spot.
    box.pose = {
        {at.x, field->heightAt(at.x, at.y) + 0.5f, at.y}, aboutY(a * 57.3f), glm::vec3(1.0f)};
    world.create(box);
  }
  BodyDesc horse;
  horse.shape = Shape::capsule(0.5f, 2.0f, {0, 1, 0});
  horse.moving = true;
  BodyId self = world.create(horse);
  // One Character is passed to every call, so it belongs outside the loop together with the
  // position.
  World::Character character;
  glm::vec3 position{center.x + radius, 0.0f, center.y};
  position.y = field->heightAt(position.x, position.z);
  float t = 0.0f;
  long grounded = 0;
  for (auto _ : state) {
    // Steer back onto the circle: tangent plus a pull toward it, 0.2 units a frame.
    t += 0.2f / radius;
    glm::vec2 target = center + radius * glm::vec2(std::cos(t), std::sin(t));
    glm::vec2 toward = target - glm::vec2(position.x, position.z);
    // Normalizing a zero vector gives NaN, which would then spread through the position for the
    // rest of the run; a character already on its target stands still instead.
    glm::vec2 step = glm::length(toward) > 1e-4f ? glm::normalize(toward) * 0.2f : glm::vec2(0.0f);
    auto result = world.moveCharacter(self, character, position, {step.x, -0.05f, step.y});
    // The result is fed back, so each call starts where the last one ended, including any detour
    // around a box.
    position = result.position;
    grounded += result.grounded;
    world.setPose(self, Pose{position, glm::quat(1, 0, 0, 0), glm::vec3(1.0f)});
  }
  state.counters["grounded_ratio"] =
      benchmark::Counter(static_cast<double>(grounded), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveCharacter);

}  // namespace
