/*
 * Holds the edited text and sends typing, backspace and direct changes through setText(), which
 * checks, cuts and stores the text, updates the child objects and then calls the change handlers.
 * Focus is a separate flag: a press sets it, and endEdit() clears it and calls the end handlers.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace qb::engine {

namespace {
// Code points in s, or -1 when s is not valid UTF-8.
int codePoints(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte in this place gives 0 and fails.
    const size_t len = c < 0x80         ? 1
                       : (c >> 5) == 6  ? 2
                       : (c >> 4) == 14 ? 3
                       : (c >> 3) == 30 ? 4
                                        : 0;
    if (len == 0 || i + len > s.size()) return -1;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return -1;
    i += len;
    ++n;
  }
  return n;
}

// The first `limit` code points of a valid UTF-8 string.
std::string cut(std::string s, int limit) {
  if (limit <= 0) return s;
  size_t i = 0;
  for (int n = 0; i < s.size() && n < limit; ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) >> 6) == 2) ++i;
  }
  s.resize(i);
  return s;
}
}  // namespace

bool InputField::acceptsPointer() const {
  return interactable && isActiveAndEnabled() && ui::groupsInteractable(gameObject());
}

void InputField::setText(std::string t) {
  // Checked before cut(), which finds character boundaries by continuation bytes alone.
  if (codePoints(t) < 0) return;
  t = cut(std::move(t), characterLimit);
  // Compared after cutting, so typing into a full field changes nothing and calls no handler.
  if (t == text_) return;
  text_ = std::move(t);
  refreshDisplay();
  notify(changed_);
}

void InputField::type(std::string_view utf8) {
  if (codePoints(utf8) <= 0) return;
  setText(text_ + std::string(utf8));
}

void InputField::backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a two-byte character goes as a whole.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) >> 6) == 2) --i;
  setText(text_.substr(0, i));
}

void InputField::focus() { focused_ = true; }

void InputField::endEdit() {
  if (!focused_) return;
  // Cleared first, so a handler that calls endEdit() again returns at once.
  focused_ = false;
  notify(ended_);
}

void InputField::pointerDown(const PointerEvent&) { focus(); }

void InputField::onDisable() { endEdit(); }

void InputField::notify(const std::vector<Handler>& hs) {
  // Handlers may add handlers or set the text, so the loop works on copies of both.
  auto list = hs;
  const std::string value = text_;
  for (auto& h : list)
    if (h) h(value);
}

void InputField::refreshDisplay() {
  if (GameObject* t = gameObject().find("Text"))
    if (auto* label = t->getComponent<Text>()) label->text = text_;
  if (GameObject* p = gameObject().find("Placeholder")) p->setActive(text_.empty());
}

}  // namespace qb::engine
