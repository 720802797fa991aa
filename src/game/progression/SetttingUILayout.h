#pragma once
// The settings panel's layout: the frame; "panel1" with the music and sound labels and their
// switches (each an "open" and a "close" picture); "motion" below it with the screen shake and
// the reduced motion switches, built the same way; the language buttons under "languages",
// each named after its table (languageTypeName) and captioned in its own language; "panel2"
// with the chat group's text and the copy button. Beside it on the canvas, the gear that opens
// it, "settingsButton", top right. SetttingUI binds these parts by the names given here.
namespace qb::engine {
class GameObject;
}

namespace qb::game {

void layoutSetttingUI(engine::GameObject& panel, engine::GameObject& canvas);

}  // namespace qb::game
