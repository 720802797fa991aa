#pragma once
// The save entries in the preferences store. The save entry itself (key from the
// configuration, "quillbarInfo") keeps exactly its layout; beside it (names in StoreKeys.h):
//   <key>.previous        the good save that the latest save replaced, written in the same
//                          transaction, so an unreadable entry never costs more than 10 s
//   <key>.unreadable.<s>  an entry that could not be used, kept exactly as it lay (text,
//                          number, blob or null), before anything overwrites it
// An entry that is missing or empty while a backup reads recovers the backup. Error lines name
// the reason only, never the key or the entry; only a save that reads is written to the log,
// as its deciphered text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveInfo.h"
#include "game/state/StoreKeys.h"

namespace qb::game {

class SaveStore {
 public:
  enum class Source { NewGame, Entry, Previous };
  struct Loaded {
    std::optional<SaveInfo> info;  // none: start a new game
    Source source = Source::NewGame;
    std::string problem;  // why the entry (and its backup) could not be used; empty if none
  };

  SaveStore(engine::Preferences& prefs, SaveCipher cipher, std::string entryKey);

  // The record as the game loads it at start. An entry that cannot be used is kept aside and
  // the previous good save is tried; none of them readable gives a new game.
  Loaded load();
  // The same choice, only looking: nothing is kept aside and nothing is logged.
  Loaded peek() const;
  // Writes the record as the save entry; false (with the reason logged) if the write failed,
  // or if an unusable entry it would overwrite could not be kept aside first.
  bool store(const SaveInfo& s);

  // The entry's text of a record, and the record of an entry's text.
  std::string encode(const SaveInfo& s) const;
  std::optional<SaveInfo> decode(std::string_view value, std::string& error) const;

  const std::string& entryKey() const { return key_; }
  std::string previousKey() const { return key_ + std::string(storekeys::kPreviousSuffix); }
  std::string asidePrefix() const { return key_ + std::string(storekeys::kAsideInfix); }
  const SaveCipher& cipher() const { return cipher_; }
  engine::Preferences& preferences() const { return prefs_; }

 private:
  // One entry's verdict: a record, or why not (absent/empty entries have neither).
  struct Verdict {
    bool present = false;  // there is something that is not an empty text
    bool storeFailed = false;
    engine::Preferences::Entry entry;
    std::optional<SaveInfo> info;
    std::string text;  // the deciphered text of a record
    std::string why;
  };
  Verdict judge(const std::string& key) const;
  Loaded choose(bool keep);
  bool keepAside(const std::string& key);

  engine::Preferences& prefs_;
  SaveCipher cipher_;
  std::string key_;
  std::string lastGood_;              // the entry's value last read or written intact
  std::vector<std::string> protect_;  // entries to keep aside before they are overwritten
  std::string failure_;               // why the last save failed; empty once one works
  mutable std::string text_;
  std::string hex_;
};

}  // namespace qb::game
