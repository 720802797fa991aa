/*
 * Keeps the player's record in the preferences store, with a checksummed copy in a backup file and
 * unreadable entries set aside under their own keys. Loading tries the main entry, then the
 * backup, then the entries set aside, and takes the first that decrypts and parses. It also
 * remembers in protect_ and recoveredAside_ what the next store must not destroy, so load has to
 * run before the first store. Storing sets the unreadable entry aside, writes the new one and
 * refreshes the backup last.
 */
#include "game/state/SaveStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "game/state/SaveText.h"

namespace qb::game {
using engine::Log;
using Entry = engine::Preferences::Entry;

namespace {
constexpr std::string_view kBackupMagic = "QBBACKUP1";

const char* kindOf(Entry::Type t) {
  switch (t) {
    case Entry::Type::Integer:
      return "an integer";
    case Entry::Type::Real:
      return "a real number";
    case Entry::Type::Blob:
      return "a blob";
    case Entry::Type::Null:
      return "null";
    default:
      return "text";
  }
}

// NaN differs from itself, so two NaN values are matched explicitly; otherwise keepAside would
// never recognise such an entry as already kept.
bool sameEntry(const Entry& a, const Entry& b) {
  return a.type == b.type && a.bytes == b.bytes && a.integer == b.integer &&
         (a.real == b.real || (a.real != a.real && b.real != b.real));
}

// 64-bit FNV-1a; the multiplication wraps by design. The bytes must be read as unsigned char,
// since sign extension would change the sum of bytes above 127 and existing backups would no
// longer match.
uint64_t fnv1a(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

SaveStore::SaveStore(engine::Preferences& prefs, SaveCipher cipher, std::string entryKey)
    : prefs_(prefs), cipher_(cipher), key_(std::move(entryKey)) {}

// The suffix is appended to the full name, not swapped for the extension: "a.db" becomes
// "a.db.backup".
std::filesystem::path SaveStore::backupFile() const {
  std::filesystem::path p = prefs_.file();
  p += ".backup";
  return p;
}

// One header line with magic, length in decimal and checksum as 16 hex digits, then the value
// unchanged. backupValue depends on this order and on the single spaces.
std::string SaveStore::backupBytes(std::string_view value) {
  return fmt::format("{} {} {:016x}\n{}", kBackupMagic, value.size(), fnv1a(value), value);
}

std::optional<std::string> SaveStore::backupValue(std::string_view bytes, std::string& why) {
  // Without a newline, eol is npos and head is the whole text, so the test below can still look at
  // both.
  const size_t eol = bytes.find('\n');
  const std::string_view head = bytes.substr(0, eol);
  if (eol == bytes.npos || !head.starts_with(kBackupMagic) ||
      head.size() < kBackupMagic.size() + 1 || head[kBackupMagic.size()] != ' ') {
    why = "the backup file is not a backup of this game";
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(eol + 1);
  const char* p = head.data() + kBackupMagic.size() + 1;
  const char* end = head.data() + head.size();
  size_t size = 0;
  uint64_t sum = 0;
  auto r1 = std::from_chars(p, end, size);
  if (r1.ec != std::errc{} || r1.ptr == end || *r1.ptr != ' ') {
    why = "the backup file's header is damaged";
    return std::nullopt;
  }
  auto r2 = std::from_chars(r1.ptr + 1, end, sum, 16);
  if (r2.ec != std::errc{} || r2.ptr != end) {
    why = "the backup file's header is damaged";
    return std::nullopt;
  }
  // Length is compared before the checksum, so a truncated file gets its own reason instead of a
  // general one.
  if (size != body.size()) {
    why = fmt::format("the backup file is cut short ({} of {} bytes)", body.size(), size);
    return std::nullopt;
  }
  if (fnv1a(body) != sum) {
    why = "the backup file is damaged (its checksum does not match)";
    return std::nullopt;
  }
  return std::string(body);
}

// Although const, this writes the member buffer text_, so two threads must not encode with one
// store at the same time.
std::string SaveStore::encode(const SaveInfo& s) const {
  writeSaveText(s, text_);
  return cipher_.encrypt(text_);
}

std::optional<SaveInfo> SaveStore::decode(std::string_view value, std::string& error) const {
  auto text = cipher_.decrypt(value, error);
  if (!text) return std::nullopt;
  return readSaveText(*text, error);
}

// fault is set before each step, so an early return carries the name of the stage that failed:
// "other", "cipher" or "record". keepAside later uses it as the end of the key.
SaveStore::Verdict SaveStore::judgeValue(Verdict v) const {
  if (v.entry.type == Entry::Type::Absent) return v;
  v.fault = "other";
  if (v.entry.type != Entry::Type::Text) {
    v.present = true;
    v.why = fmt::format("it is not a text value but {}", kindOf(v.entry.type));
    return v;
  }
  // Empty text counts as no save: present stays false, so nothing is reported or set aside.
  if (v.entry.bytes.empty()) return v;
  v.present = true;
  if (v.entry.bytes.size() > kMaxEntryBytes) {
    v.why = fmt::format("it is larger than {} bytes", kMaxEntryBytes);
    return v;
  }
  v.fault = "cipher";
  auto text = cipher_.decrypt(v.entry.bytes, v.why);
  if (!text) return v;
  v.fault = "record";
  if ((v.info = readSaveText(*text, v.why))) {
    v.text = std::move(*text);
    v.fault.clear();
  }
  return v;
}

// When the store itself cannot answer, the entry's content is unknown. storeFailed tells choose
// not to put this verdict into protect_.
SaveStore::Verdict SaveStore::judge(const std::string& key) const {
  Verdict v;
  if (!prefs_.read(key, v.entry)) {
    v.present = true;
    v.storeFailed = true;
    v.why = prefs_.lastError();
    v.fault = "other";
    return v;
  }
  return judgeValue(std::move(v));
}

SaveStore::Verdict SaveStore::judgeBackup() const {
  std::error_code ec;
  const auto file = backupFile();
  if (!std::filesystem::exists(file, ec)) return judge(previousKey());  // a store of before
  Verdict v;
  // From here on a failure means a damaged backup, not a missing one. The old row is not tried
  // once the file exists.
  v.present = true;
  std::string why;
  // The header and a little room over the longest entry.
  auto bytes = engine::readFileLimited(file, kMaxEntryBytes + 64, why);
  std::optional<std::string> value;
  if (bytes) value = backupValue(*bytes, why);
  if (!value) {
    v.why = why;
    return v;
  }
  v.entry.type = Entry::Type::Text;
  v.entry.bytes = std::move(*value);
  return judgeValue(std::move(v));
}

// The file is written before the row is deleted, so a stop in between leaves both. The next load
// then finds the file and only removes the row.
void SaveStore::moveOldBackup() {
  Entry old;
  if (!prefs_.read(previousKey(), old) || old.type == Entry::Type::Absent) return;
  std::error_code ec;
  const auto file = backupFile();
  if (!std::filesystem::exists(file, ec)) {
    if (old.type != Entry::Type::Text) {
      // Not a save at all: kept aside like any unusable entry, never written as a backup.
      if (!keepAside("other", old)) return;
    } else {
      std::string why;
      if (!engine::writeFileAtomically(file, backupBytes(old.bytes), why)) {
        Log::errorf("The backup of the save stays in the store: {}", why);
        return;
      }
    }
  }
  if (!prefs_.deleteKey(previousKey())) {
    Log::errorf("The old backup row of the save cannot be removed: {}", prefs_.lastError());
    return;
  }
  Log::infof("The backup of the save moved from the store into its own file {}",
             file.filename().string());
}

// The cast is sound because choose(false) leaves the members and the stored entries as they are.
SaveStore::Loaded SaveStore::peek() const { return const_cast<SaveStore*>(this)->choose(false); }

SaveStore::Loaded SaveStore::load() { return choose(true); }

// Shared search of peek and load. Only with keep does it log, move the old backup and fill
// protect_ and recoveredAside_.
SaveStore::Loaded SaveStore::choose(bool keep) {
  Loaded out;
  if (keep) {
    // Whatever an earlier load remembered must go, or the next store would set aside an entry that
    // this load did not find.
    protect_.clear();
    recoveredAside_.clear();
    moveOldBackup();
  }
  // What was found is for debugging (--verbose); what is wrong the player sees.
  auto say = [&](bool error, const std::string& line) {
    if (!keep) return;
    if (error)
      Log::error(line);
    else
      Log::detail(line);
  };
  Verdict entry = judge(key_);
  if (entry.entry.type != Entry::Type::Absent || entry.storeFailed) say(false, "有存档");
  if (entry.info) {
    say(false, entry.text);
    out.info = std::move(entry.info);
    out.source = Source::Entry;
    return out;  // the backup is read only when it is needed
  }
  if (entry.present) {
    out.problem = fmt::format("the save entry cannot be read: {}", entry.why);
    say(true, fmt::format("The save entry cannot be read: {}", entry.why));
    // Kept before the first save replaces it, in the same step as that save.
    if (keep && !entry.storeFailed) protect_.emplace_back(entry.fault, entry.entry);
  }
  // out.problem stays set when the backup supplies the game, so the caller can still tell that the
  // entry was bad.
  Verdict prev = judgeBackup();
  if (prev.info) {
    say(false, prev.text);
    say(false, entry.present ? "Recovered the previous good save"
                             : "The save entry is missing or empty: recovered the previous good "
                               "save");
    out.info = std::move(prev.info);
    out.source = Source::Previous;
    return out;
  }
  if (prev.present) {
    out.problem += fmt::format("{}the previous save cannot be read: {}",
                               out.problem.empty() ? "" : "; ", prev.why);
    say(true, fmt::format("The previous save cannot be read either: {}", prev.why));
  }
  // What was kept aside before may read now (the right cipher key is back): the newest wins.
  const std::string prefix = asidePrefix();
  // The comparison below is strict, so among equal save_lastTime values the first key listed
  // stays.
  std::string bestKey;
  for (const auto& k : prefs_.keys()) {
    if (!k.starts_with(prefix)) continue;
    Verdict v = judge(k);
    if (v.info && (!out.info || v.info->save_lastTime > out.info->save_lastTime)) {
      out.info = std::move(v.info);
      bestKey = k;
      if (keep) entry.text = std::move(v.text);
    }
  }
  if (out.info) {
    say(false, entry.text);
    say(false, "Recovered a save that was kept aside because it could not be read before");
    out.source = Source::Aside;
    if (keep) recoveredAside_ = bestKey;
    return out;
  }
  // With nothing stored at all this stays silent. The result has no info in either case.
  if (entry.present || prev.present) say(true, "No readable save: starting a new game");
  return out;
}

// Returns true if an equal value already lies under some aside key. Otherwise there is one key per
// fault, so a different entry with the same fault replaces the earlier one.
bool SaveStore::keepAside(const std::string& fault, const Entry& value) {
  const std::string prefix = asidePrefix();
  for (const auto& k : prefs_.keys()) {
    Entry kept;
    if (k.starts_with(prefix) && prefs_.read(k, kept) && sameEntry(kept, value))
      return true;  // kept already
  }
  const std::string k = prefix + fault;
  const bool replaces = prefs_.hasKey(k);
  if (!prefs_.setEntry(k, value)) {
    Log::error(fmt::format("Could not keep the unreadable save aside: {}", prefs_.lastError()));
    return false;
  }
  Log::error(fmt::format("The unreadable save entry is kept aside as \"{}\"{}", k,
                         replaces ? ", in place of the one kept there before" : ""));
  return true;
}

// The remembered entries are dropped too; otherwise the next store would write an old unreadable
// entry back into the emptied store.
void SaveStore::clear() {
  prefs_.deleteAll();
  std::error_code ec;
  std::filesystem::remove(backupFile(), ec);
  protect_.clear();
  recoveredAside_.clear();
}

// Returns true once the main entry is written, even if the backup then fails. On failure the
// entries still to be protected stay in protect_, so a repeated call tries them again.
bool SaveStore::store(const SaveInfo& s) {
  auto failed = [&](const std::string& why) {
    // Every 10 s the same reason would bury the rest of the log; a new one is said.
    if (why != failure_) Log::error(fmt::format("The game could not be saved: {}", why));
    failure_ = why;
    return false;
  };
  // An entry kept aside that the game was loaded from is replaced only once the save holds
  // its record: until then it is the only copy.
  std::vector<std::pair<std::string, Entry>> later;
  // If the game came from the aside key for "cipher" and the current entry also failed with
  // "cipher", keeping the latter now would overwrite the only good copy. It waits in later.
  for (auto& p : protect_) {
    if (asidePrefix() + p.first == recoveredAside_) {
      later.push_back(p);
      continue;
    }
    if (!keepAside(p.first, p.second))
      return failed("an unreadable save entry could not be kept aside");
  }
  protect_.clear();
  hex_ = encode(s);
  if (hex_.size() > kMaxEntryBytes) {
    protect_ = std::move(later);
    return failed(fmt::format("the record is larger than {} bytes", kMaxEntryBytes));
  }
  if (!prefs_.setString(key_, hex_)) {
    protect_ = std::move(later);
    return failed(prefs_.lastError());
  }
  if (!failure_.empty()) Log::info("The game is saved again");
  failure_.clear();
  if (!recoveredAside_.empty()) {
    // The record is now in the main entry, so its aside copy may go. If keepAside succeeded, the
    // key is left alone, as it may hold the unreadable entry now.
    bool replaced = false;
    for (auto& p : later) replaced = keepAside(p.first, p.second) || replaced;
    if (!replaced) prefs_.deleteKey(recoveredAside_);
    recoveredAside_.clear();
  }
  // The backup gets the same encrypted text as the entry, and only after that was accepted, so a
  // refused save leaves the older backup intact.
  std::string why;
  if (!engine::writeFileAtomically(backupFile(), backupBytes(hex_), why)) {
    // The entry holds the save; only the protection against a damaged store is behind.
    if (why != backupFailure_) Log::errorf("The backup of the save could not be written: {}", why);
    backupFailure_ = why;
  } else {
    backupFailure_.clear();
  }
  return true;
}

}  // namespace qb::game
