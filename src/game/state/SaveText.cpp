/*
 * Turns a save record into compact JSON text and back by handing a visitor to the record's static
 * fields(). Writer appends each visited member to a string; Reader looks each visited key up in a
 * parsed document and assigns what it finds. Both walk the same fields() list, so the keys written
 * and the keys read stay in step. Reader reports trouble by throwing, and readSaveText turns that
 * into an empty result with a message.
 */
#include "game/state/SaveText.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "engine/storage/JsonText.h"

namespace qb::game {
namespace {
using nlohmann::json;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  template <class R>
  void record(const R& r) {
    out_ += '{';
    first_ = true;
    R::fields(r, *this);
    out_ += '}';
    // A nested record has just been closed as a value of the outer one, so the next outer name
    // needs a comma before it.
    first_ = false;
  }

  void operator()(const char* key, const int32_t& v) {
    name(key);
    fmt::format_to(std::back_inserter(out_), "{}", v);
  }
  void operator()(const char* key, const std::string& v) {
    name(key);
    engine::appendJsonString(out_, v);
  }
  void operator()(const char* key, const char* keyKey, const MaskedInt& m) {
    (*this)(key, m.stored());
    (*this)(keyKey, m.storedKey());
  }
  // A list that is not set is written as [], so it reads back as present but empty.
  template <class T>
  void operator()(const char* key, const std::optional<std::vector<T>>& list) {
    name(key);
    out_ += '[';
    bool firstItem = true;
    if (list)
      for (const T& item : *list) {
        if (!firstItem) out_ += ',';
        firstItem = false;
        if constexpr (std::is_same_v<T, int32_t>)
          fmt::format_to(std::back_inserter(out_), "{}", item);
        else
          record(item);
      }
    out_ += ']';
  }
  // Matches only types whose fields() accepts this visitor, which keeps plain values on the
  // overloads above.
  template <class R>
  requires requires { &R::template fields<const R, Writer>; }
  void operator()(const char* key, const R& nested) {
    name(key);
    record(nested);
  }

 private:
  void name(const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;  // declared identifiers: nothing to escape
    out_ += "\":";
  }
  std::string& out_;
  bool first_ = true;
};

// Thrown within Reader and caught in readSaveText, which passes its text on as the reason.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  template <class R>
  void record(const json& j, R& r, const char* what) {
    if (!j.is_object()) throw FormatError(fmt::format("{} is not a JSON object", what));
    // Keys are looked up in obj_, so the outer object must be back in place before the outer
    // record's next field is visited.
    const json* saved = obj_;
    obj_ = &j;
    R::fields(r, *this);
    obj_ = saved;
  }

  void operator()(const char* key, int32_t& v) {
    if (const json* j = find(key)) v = int32(*j, key);
  }
  void operator()(const char* key, std::string& v) {
    if (const json* j = find(key)) {
      if (!j->is_string()) throw FormatError(fmt::format("\"{}\" is not a string", key));
      v = j->get_ref<const std::string&>();
    }
  }
  void operator()(const char* key, const char* keyKey, MaskedInt& m) {
    if (const json* j = find(key)) m.setStored(int32(*j, key));
    if (const json* j = find(keyKey)) m.setStoredKey(int32(*j, keyKey));
  }
  template <class T>
  void operator()(const char* key, std::optional<std::vector<T>>& list) {
    const json* j = find(key);
    if (!j) return;
    if (!j->is_array()) throw FormatError(fmt::format("\"{}\" is not an array", key));
    // Starts from a new empty list, so items of a preset list never mix with the stored ones.
    auto& out = list.emplace();
    out.reserve(j->size());
    for (const json& item : *j) {
      if constexpr (std::is_same_v<T, int32_t>)
        out.push_back(int32(item, key));
      else
        record(item, out.emplace_back(), key);
    }
  }
  template <class R>
  requires requires { &R::template fields<R, Reader>; }
  void operator()(const char* key, R& nested) {
    if (const json* j = find(key)) {
      // Resets to the type's own presets first, so keys missing from the nested object do not keep
      // what the enclosing record had put there.
      nested = R{};
      record(*j, nested, key);
    }
  }

 private:
  // A key that holds null counts as missing, so the field keeps its preset.
  const json* find(const char* key) const {
    auto it = obj_->find(key);
    return it == obj_->end() || it->is_null() ? nullptr : &*it;
  }
  static int32_t int32(const json& j, const char* key) {
    if (auto v = engine::jsonInt32(j)) return *v;
    throw FormatError(j.is_number() ? fmt::format("\"{}\" is not a 32-bit integer", key)
                                    : fmt::format("\"{}\" is not a number", key));
  }
  const json* obj_ = nullptr;
};
}  // namespace

void writeSaveText(const SaveInfo& s, std::string& out) {
  out.clear();
  Writer(out).record(s);
}

std::string writeSaveText(const SaveInfo& s) {
  std::string out;
  out.reserve(4096);
  writeSaveText(s, out);
  return out;
}

std::optional<SaveInfo> readSaveText(std::string_view text, std::string& error) {
  std::optional<json> j = engine::parseJsonDocument(text, error);
  if (!j) return std::nullopt;
  try {
    // Filled locally and returned only after the whole record was read, so a failure halfway hands
    // out no partly filled save.
    SaveInfo s;
    Reader().record(*j, s, "the save record");
    return s;
  } catch (const FormatError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = fmt::format("unreadable JSON value ({})", e.id);
  }
  return std::nullopt;
}

}  // namespace qb::game
