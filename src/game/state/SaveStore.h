#pragma once
// The save entry and its backup. The save entry itself (key from the configuration,
// "quillbarInfo") keeps exactly its layout in the preferences store; beside it:
//   <store>.backup        a file of its own holding the same entry as the last save, with its
//                          length and a checksum; written atomically after the entry, so a
//                          damaged page of the store cannot take the save and its backup
//   <key>.unreadable.<k>  in the store: an entry that could not be used, kept exactly as it
//                          lay (text, number, blob or null), at most one per kind of fault k
//                          (cipher, record, other), and tried again at every start that finds
//                          nothing better
// The backup is decoded only when the entry cannot be used. A store written before the backup
// had its file holds it as the row <key>.previous: the first load moves it into the file.
// Error lines name the reason only, never the key or the entry; only a save that reads is
// written to the log, as its deciphered text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveInfo.h"
#include "game/state/StoreKeys.h"

namespace qb::game {

class SaveStore {
 public:
  // An entry longer than this is no save of this game (a late game's is about 20 KB).
  static constexpr size_t kMaxEntryBytes = size_t{1} << 20;

  enum class Source { NewGame, Entry, Previous, Aside };
  struct Loaded {
    std::optional<SaveInfo> info;  // none: start a new game
    Source source = Source::NewGame;
    std::string problem;  // why the entry (and its backup) could not be used; empty if none
  };

  SaveStore(engine::Preferences& prefs, SaveCipher cipher, std::string entryKey);

  // The record as the game loads it at start. An entry that cannot be used is kept aside and
  // the backup is tried, then what was kept aside before; none readable gives a new game.
  Loaded load();
  // The same choice, only looking: nothing is kept aside, moved or logged.
  Loaded peek() const;
  // Writes the record as the save entry, then as the backup; false (with the reason logged
  // once, and kept in failure()) if the entry could not be written, or if an unusable entry
  // it would overwrite could not be kept aside first.
  bool store(const SaveInfo& s);
  // Forgets every entry of the store and the backup: what a new game started in place needs.
  void clear();
  // Why the last store failed; empty once one succeeds.
  const std::string& failure() const { return failure_; }

  // The entry's text of a record, and the record of an entry's text.
  std::string encode(const SaveInfo& s) const;
  std::optional<SaveInfo> decode(std::string_view value, std::string& error) const;

  const std::string& entryKey() const { return key_; }
  std::string previousKey() const { return key_ + std::string(storekeys::kPreviousSuffix); }
  std::string asidePrefix() const { return key_ + std::string(storekeys::kAsideInfix); }
  std::filesystem::path backupFile() const;
  // The backup file's bytes of an entry's value, and back (none, with why, unless intact).
  static std::string backupBytes(std::string_view value);
  static std::optional<std::string> backupValue(std::string_view bytes, std::string& why);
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
    std::string fault;  // the kind of fault: cipher, record or other
  };
  Verdict judgeValue(Verdict v) const;
  Verdict judge(const std::string& key) const;
  Verdict judgeBackup() const;
  Loaded choose(bool keep);
  void moveOldBackup();
  bool keepAside(const std::string& fault, const engine::Preferences::Entry& value);

  engine::Preferences& prefs_;
  SaveCipher cipher_;
  std::string key_;
  // Unusable entries to keep aside before the entry is overwritten, by their kind of fault.
  std::vector<std::pair<std::string, engine::Preferences::Entry>> protect_;
  std::string recoveredAside_;  // the kept-aside entry the game was loaded from
  std::string failure_;         // why the last save failed; empty once one works
  std::string backupFailure_;   // why the last backup failed, said once
  mutable std::string text_;
  std::string hex_;
};

}  // namespace qb::game
