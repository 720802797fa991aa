#pragma once
// A one-line text entry. A press on it gives it the keyboard focus (a press anywhere else, or
// Enter, ends the edit); while focused, the EventSystem's textInput/backspace go to it. It
// shows its text through a child named "Text" (a Text) and, while empty, a child named
// "Placeholder". characterLimit counts characters (UTF-8 code points); 0 means no limit.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiComponent.h"

namespace qb::engine {

class InputField : public ComponentOf<InputField, UiComponent>, public PointerHandler {
 public:
  InputField() : ComponentOf<InputField, UiComponent>(UiKind::InputField) {}
  InputField(const InputField& o)
      : ComponentOf<InputField, UiComponent>(o),
        PointerHandler(),
        interactable(o.interactable),
        characterLimit(o.characterLimit),
        text_(o.text_) {}

  bool interactable = true;
  int characterLimit = 0;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit) and tells onValueChanged when it changed.
  void setText(std::string t);
  bool focused() const { return focused_; }

  using Handler = std::function<void(const std::string&)>;
  void addOnValueChanged(Handler h) { changed_.push_back(std::move(h)); }
  void addOnEndEdit(Handler h) { ended_.push_back(std::move(h)); }

  // Typed text (UTF-8) at the end; invalid UTF-8 is dropped whole.
  void type(std::string_view utf8);
  // Removes the last character.
  void backspace();
  void focus();
  void endEdit();

  bool handlesPress() const override { return true; }
  bool acceptsPointer() const override;
  void pointerDown(const PointerEvent& e) override;

  void awake() override { refreshDisplay(); }
  void onDisable() override;

 private:
  void refreshDisplay();
  void notify(const std::vector<Handler>& hs);

  std::string text_;
  bool focused_ = false;
  std::vector<Handler> changed_;
  std::vector<Handler> ended_;
};

}  // namespace qb::engine
