/*
 * Drives a text field through the event system: a click focuses it, typed text and backspaces edit
 * it, and a submit or a press elsewhere ends the edit. The tests look at the text, the two child
 * labels and the end-edit reports, running a frame before they check typed input.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "support/UiFixture.h"

using namespace qb::engine;

namespace {
class InputFieldTest : public uitest::UiTest {
 protected:
  InputFieldTest() {
    GameObject& o = box("name", nullptr, {0, 0}, {300, 50});
    field = &o.addComponent<InputField>();
    ui::createUiObject("Text", &o).addComponent<Text>();
    ui::createUiObject("Placeholder", &o).addComponent<Text>("Your name");
    field->characterLimit = 4;
    field->addOnEndEdit([this](const std::string& s) { ended.push_back(s); });
  }
  const std::string& shown() {
    return field->gameObject().find("Text")->getComponent<Text>()->text;
  }
  bool placeholder() { return field->gameObject().find("Placeholder")->activeSelf(); }
  InputField* field = nullptr;
  std::vector<std::string> ended;
};
}  // namespace

TEST_F(InputFieldTest, TypesWhileFocusedWithinItsLimit) {
  events->textInput("ab");
  frame();
  EXPECT_EQ(field->text(), "");  // not focused yet
  click({640, 360});
  EXPECT_TRUE(field->focused());
  events->textInput("a\xE5\xA5\xBD");  // a and one Chinese character
  events->textInput("\xFF");           // not UTF-8: dropped
  events->textInput("xyz");
  frame();
  // The limit of 4 counts characters, not bytes: a, the Chinese character, x and y fit in six
  // bytes, and z is dropped.
  EXPECT_EQ(field->text(), "a\xE5\xA5\xBDxy");
  EXPECT_EQ(shown(), field->text());
  EXPECT_FALSE(placeholder());
  events->backspace();
  events->backspace();
  // The third backspace removes all three bytes of the Chinese character.
  events->backspace();
  frame();
  EXPECT_EQ(field->text(), "a");
  events->submit();
  frame();
  EXPECT_FALSE(field->focused());
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], "a");

  // A press elsewhere ends the edit too.
  click({640, 360});
  events->backspace();
  frame();
  EXPECT_TRUE(placeholder());
  click({50, 50});
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended.size(), 2u);
  events->textInput("q");
  frame();
  EXPECT_EQ(field->text(), "");
}
