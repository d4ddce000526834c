#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
namespace {

// A component of `Bytes` bytes of payload; each test uses its own size, so places freed by
// another test do not show up in its addresses.
template <std::size_t Bytes, std::size_t Align = alignof(std::max_align_t)>
class alignas(Align) Sized : public Component {
 public:
  unsigned char payload[Bytes] = {};
};

using Packed = Sized<200>;
using Reloaded = Sized<328>;

std::uintptr_t address(const Component& c) {
  return reinterpret_cast<std::uintptr_t>(&c);
}

template <class T>
std::vector<std::uintptr_t> addressesOf(const Scene& scene) {
  std::vector<std::uintptr_t> result;
  scene.forEachComponent<T>([&](T& c) { result.push_back(address(c)); });
  return result;
}

// Objects, names and lists are made between the components, as in any scene; the components
// still lie one right after another (but where one block of them ends and the next begins).
TEST(ComponentMemory, ComponentsOfABuiltSceneLieInCreationOrder) {
  registerType<Packed>("Packed");
  Scene scene("S");
  for (int i = 0; i < 64; ++i) {
    scene.createObject("An object with a name too long to be kept inside its string")
        .addComponent<Packed>();
  }
  const auto places = addressesOf<Packed>(scene);
  int breaks = 0;
  for (std::size_t i = 1; i < places.size(); ++i) {
    const bool next = places[i] > places[i - 1] && places[i] - places[i - 1] < 2 * sizeof(Packed);
    breaks += !next;
  }
  EXPECT_LE(breaks, 1);
}

// Each load builds the next scene while the last one still runs, then frees the last one: the
// memory of two scenes serves every later load, each in creation order.
TEST(ComponentMemory, ScenesLoadedInTurnReuseTheFreedPlaces) {
  registerType<Reloaded>("Reloaded");
  constexpr int kPerScene = 32;
  Engine engine;
  engine.setSceneBuilder([](const std::string&, Scene& into) {
    for (int i = 0; i < kPerScene; ++i) into.createObject("O").addComponent<Reloaded>();
    return true;
  });
  std::set<std::uintptr_t> everPlaced;
  for (int load = 0; load < 10; ++load) {
    ASSERT_TRUE(engine.loadSceneNow(load % 2 ? "B" : "A"));
    engine.runFrame(1.0f / 60.0f);
    const auto places = addressesOf<Reloaded>(engine.scene());
    everPlaced.insert(places.begin(), places.end());
    if (load >= 2) {
      for (std::size_t i = 1; i < places.size(); ++i) EXPECT_LT(places[i - 1], places[i]);
    }
  }
  EXPECT_LE(everPlaced.size(), 2u * kPerScene);
}

template <class T>
void expectKeepsItsPayload(Scene& scene, unsigned char fill) {
  T& c = scene.createObject("O").addComponent<T>();
  for (unsigned char& b : c.payload) b = fill;
  scene.createObject("Neighbour").addComponent<T>();
  EXPECT_EQ(address(c) % alignof(T), 0u);
  for (unsigned char b : c.payload) ASSERT_EQ(b, fill);
}

// Small, middling, bigger than the packed blocks take, and aligned beyond the heap.
TEST(ComponentMemory, ComponentsOfEverySizeKeepTheirPlaceAndFields) {
  using Small = Sized<1>;
  using Middling = Sized<900>;
  using Big = Sized<5000>;
  using OverAligned = Sized<40, 64>;
  registerType<Small>("Small");
  registerType<Middling>("Middling");
  registerType<Big>("Big");
  registerType<OverAligned>("OverAligned");
  Scene scene("S");
  expectKeepsItsPayload<Small>(scene, 1);
  expectKeepsItsPayload<Middling>(scene, 2);
  expectKeepsItsPayload<Big>(scene, 3);
  expectKeepsItsPayload<OverAligned>(scene, 4);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build still catches a read of a component after it went.
TEST(ComponentMemoryDeathTest, ReadingADestroyedComponentIsReported) {
  registerType<Packed>("Packed");
  EXPECT_DEATH(
      {
        auto scene = std::make_unique<Scene>("S");
        Packed& gone = scene->createObject("O").addComponent<Packed>();
        scene.reset();
        volatile unsigned char b = gone.payload[0];
        (void)b;
      },
      "use-after-poison");
}
#endif

}  // namespace
}  // namespace engine
