// Checked references between scene objects.
//
// Components refer to objects, transforms and other components through Ref<T>. A Ref is empty
// when the scene did not wire it, when a lookup found nothing, or when its target has been
// destroyed; using an empty Ref (->, *, get()) throws MissingReference. The engine catches it
// at the boundary of every component call, so the current call stops, the log names the field
// or lookup once, and every other component goes on. Testing a Ref (if (ref)) never throws.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shared between an object and every Ref to it; cleared when the object dies.
struct Liveness {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, std::shared_ptr<Liveness> life) : target_(target), life_(std::move(life)) {}
  Ref(const Ref&) = default;
  // A field keeps its own label when another reference is stored in it.
  Ref& operator=(const Ref& other) {
    const char* keep = label_;
    target_ = other.target_;
    life_ = other.life_;
    what_ = other.what_;
    label_ = other.label_ ? other.label_ : keep;
    return *this;
  }

  // An empty reference that says what was looked for, for the log.
  static Ref missing(std::string what) {
    Ref r;
    r.what_ = std::make_shared<const std::string>(std::move(what));
    return r;
  }

  bool alive() const { return target_ != nullptr && life_ && life_->alive; }
  explicit operator bool() const { return alive(); }

  T& get() const {
    if (!alive()) throw MissingReference(describe());
    return *target_;
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }
  // The raw pointer, or null when empty; never throws.
  T* tryGet() const { return alive() ? target_ : nullptr; }

  // The name of the field this Ref lives in, used in the log; set by the registry.
  void setLabel(const char* label) { label_ = label; }

  template <class U>
  Ref<U> as() const {
    return Ref<U>(static_cast<U*>(target_), life_);
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.tryGet() == b.tryGet(); }
  friend bool operator==(const Ref& a, const T* b) { return a.tryGet() == b; }

  std::string describe() const {
    if (what_) return *what_;
    std::string subject = label_ ? std::string("field '") + label_ + "'" : "reference";
    if (target_ != nullptr) return subject + " points at a destroyed object";
    return subject + " is not set";
  }

 private:
  T* target_ = nullptr;
  std::shared_ptr<Liveness> life_;
  const char* label_ = nullptr;
  std::shared_ptr<const std::string> what_;
};

}  // namespace engine
