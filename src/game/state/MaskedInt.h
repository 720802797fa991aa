#pragma once
// An integer held as a masked value and its key, both stored: reading gives value XOR key,
// and every write draws a fresh key from 1..65534 (also when the value does not change).
// A pair whose two fields are equal reads 0. Presets such as "key 1, value 0" (reads 1) come
// through the two-field constructor.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"
#include "game/state/Saturating.h"

namespace qb::game {

class MaskedInt {
 public:
  constexpr MaskedInt() = default;
  constexpr MaskedInt(int32_t stored, int32_t storedKey) : value_(stored), key_(storedKey) {}

  int32_t get() const { return value_ ^ key_; }
  operator int32_t() const { return get(); }

  void set(int32_t v) {
    key_ = drawKey();
    value_ = v ^ key_;
  }
  MaskedInt& operator=(int32_t v) {
    set(v);
    return *this;
  }
  // Adds delta in one write, saturating at the 32-bit limits instead of wrapping. Every
  // change of money, diamonds or a counter goes through here.
  void add(int64_t delta) { set(sat::add(get(), delta)); }
  // Value and key both get the same freshly drawn number, so the property reads 0.
  void setEqual() { value_ = key_ = drawKey(); }

  // The two stored fields, for the save text.
  int32_t stored() const { return value_; }
  int32_t storedKey() const { return key_; }
  void setStored(int32_t v) { value_ = v; }
  void setStoredKey(int32_t k) { key_ = k; }

  bool operator==(const MaskedInt&) const = default;

  static int32_t drawKey() { return engine::Random::Range(1, 65535); }

 private:
  int32_t value_ = 0;
  int32_t key_ = 0;
};

}  // namespace qb::game
