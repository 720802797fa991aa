#pragma once
// Base of everything a weak Ref<T> can point at. Each object carries a life token; Ref reads
// empty as soon as the token expires, which happens when the object is destroyed (immediately
// or at the end of the frame), before its memory goes away. Copies get a token of their own.
#include <memory>
#include <type_traits>

namespace qb::engine {

class Object {
 public:
  Object() : token_(std::make_shared<char>(0)) {}
  Object(const Object&) : token_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  const std::shared_ptr<const void>& lifeToken() const { return token_; }
  bool destroyed() const { return token_ == nullptr; }

 protected:
  // Called by the scene when the object is destroyed; every Ref to it reads empty from here on.
  void expireToken() { token_.reset(); }
  friend class Engine;

 private:
  std::shared_ptr<const void> token_;
};

// A weak handle: never owns, reads as nullptr once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = p->lifeToken();
  }
  Ref(T& p) : Ref(&p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : ptr_(o.get()) {
    if (ptr_) token_ = ptr_->lifeToken();
  }

  T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  // Equality by identity; two empty refs are equal, a dead ref equals an empty one.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace qb::engine
