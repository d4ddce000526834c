// ButtonEvent: an ordered list of handlers, each a method of a subscribing component that
// receives the button's scene object. The same handler may be listed more than once and is
// then called once per entry. A handler whose component has died is skipped; a handler that
// stops on a missing reference stops alone (logged against its own component).
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

class ButtonEvent {
 public:
  template <class C>
  void subscribe(C& owner, void (C::*method)(engine::GameObject&)) {
    entries_.push_back(make(owner, method));
  }
  // Removes the most recently added entry of that component and method; nothing if absent.
  template <class C>
  void unsubscribe(C& owner, void (C::*method)(engine::GameObject&)) {
    const Entry wanted = make(owner, method);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->owner == wanted.owner && it->methodKey == wanted.methodKey) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  void fire(engine::GameObject& sender) const;
  std::size_t size() const { return entries_.size(); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    engine::Component* owner;
    std::shared_ptr<engine::Liveness> life;
    Key methodKey;
    std::function<void(engine::GameObject&)> call;
  };
  template <class C>
  static Entry make(C& owner, void (C::*method)(engine::GameObject&)) {
    Key key{};
    static_assert(sizeof(method) <= sizeof(Key));
    std::memcpy(key.data(), &method, sizeof(method));
    return {&owner, owner.liveness(), key,
            [&owner, method](engine::GameObject& sender) { (owner.*method)(sender); }};
  }
  std::vector<Entry> entries_;
};

}  // namespace game
