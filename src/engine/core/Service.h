#pragma once
// A replaceable process-wide service of kind T: the audio mixer, the clipboard, the screen's
// sleep timeout, the system language, the game's language store. Each starts as its default,
// the headless implementation named next to T; the platform layer installs real ones when a
// window starts, tests install recording or fixed ones, and install(nullptr) or reset() puts
// the default back. Services are shared: an installer may keep its handle to what it put in,
// and whoever holds shared() keeps a working object across a later install. Game thread only.
#include <memory>
#include <utility>

namespace qb::engine {

template <class T>
class Service {
 public:
  static T& get() { return *slot(); }
  static std::shared_ptr<T> shared() { return slot(); }
  static void install(std::shared_ptr<T> impl) { slot() = impl ? std::move(impl) : makeDefault(); }
  // Installs a new Impl built from args and returns it.
  template <class Impl, class... Args>
  static Impl& emplace(Args&&... args) {
    auto impl = std::make_shared<Impl>(std::forward<Args>(args)...);
    Impl& ref = *impl;
    slot() = std::move(impl);
    return ref;
  }
  static void reset() { slot() = makeDefault(); }

 private:
  // Declared as a specialisation beside each T and defined beside its default implementation.
  static std::shared_ptr<T> makeDefault();
  static std::shared_ptr<T>& slot() {
    static std::shared_ptr<T> current = makeDefault();
    return current;
  }
};

}  // namespace qb::engine
