#pragma once
// The save entries in the preferences store. The save entry itself (key from the
// configuration, "quillbarInfo") keeps exactly its layout; beside it:
//   <key>.previous        the good save that the latest save replaced, written in the same
//                          transaction, so an unreadable entry never costs more than 10 s
//   <key>.unreadable.<s>  the text of an entry that could not be read, kept as it was
// Error lines name the reason only, never the key or the entry; only a save that reads is
// written to the log, as its deciphered text.
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Preferences.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveInfo.h"

namespace qb::game {

class SaveStore {
 public:
  enum class Source { NewGame, Entry, Previous };
  struct Loaded {
    std::optional<SaveInfo> info;  // none: start a new game
    Source source = Source::NewGame;
  };

  SaveStore(engine::Preferences& prefs, SaveCipher cipher, std::string entryKey);

  // The record as the game loads it at start. An unreadable entry is kept aside and the
  // previous good save is tried; none of them readable gives a new game.
  Loaded load();
  // Writes the record as the save entry; false (with the store's reason) if the write failed.
  bool store(const SaveInfo& s);

  // The entry's text of a record, and the record of an entry's text.
  std::string encode(const SaveInfo& s) const;
  std::optional<SaveInfo> decode(std::string_view value, std::string& error) const;

  const std::string& entryKey() const { return key_; }
  std::string previousKey() const { return key_ + ".previous"; }
  std::string asidePrefix() const { return key_ + ".unreadable."; }
  const SaveCipher& cipher() const { return cipher_; }
  engine::Preferences& preferences() const { return prefs_; }

 private:
  std::optional<SaveInfo> decodeLogged(std::string_view value, std::string& error) const;
  bool keepAside(std::string_view value);

  engine::Preferences& prefs_;
  SaveCipher cipher_;
  std::string key_;
  std::string lastGood_;  // the entry's value last read or written intact
  mutable std::string text_;
  std::string hex_;
};

}  // namespace qb::game
