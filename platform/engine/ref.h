#pragma once
// Liveness of scene objects and components. A Ref never dangles: once the object it
// names is destroyed (at the end of the frame it was marked in), the Ref reads as absent.
#include <cassert>
#include <memory>

namespace platform {

class Object;

// Shared between an object and every Ref to it; cleared when the object goes away.
struct Anchor {
  Object* object = nullptr;
};

// Base of everything a Ref can name.
class Object {
 public:
  Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { anchor_->object = nullptr; }

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<Anchor> anchor_;
};

// A weak reference. `operator bool` is the liveness test; `empty()` is the plain test of
// whether it was ever set, which some singletons need apart from liveness.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) anchor_ = static_cast<const Object*>(object)->anchor();
  }
  template <class U>
  Ref(const Ref<U>& other) : anchor_(other.anchor_), ptr_(other.ptr_) {}

  T* get() const { return anchor_ && anchor_->object ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return anchor_ == nullptr; }
  T* operator->() const {
    assert(get() && "use of a destroyed object");
    return get();
  }
  T& operator*() const { return *operator->(); }
  void reset() {
    anchor_.reset();
    ptr_ = nullptr;
  }

  // Identity: two Refs are equal when they were set to the same object, live or not.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return anchor_ == other.anchor_;
  }
  bool operator==(const T* other) const { return other ? anchor_ == static_cast<const Object*>(other)->anchor() : !anchor_; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<Anchor> anchor_;
  T* ptr_ = nullptr;
};

}  // namespace platform
