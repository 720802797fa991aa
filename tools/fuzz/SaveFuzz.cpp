// The save entry's way in: hex -> DES -> UTF-8 -> JSON -> SaveInfo, and back out again for
// whatever reads. The first byte picks the entry point: odd feeds the rest as the entry's
// hex text; even enciphers the rest first, so the JSON reader sees the fuzzer's text.
// Run: build/tools/qb_fuzz_save -max_len=4096 [corpus folder]
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/state/SaveCipher.h"
#include "game/state/SaveText.h"

using namespace qb::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SaveCipher cipher = [] {
    qb::engine::Log::setEcho(false);
    std::string err;
    return *SaveCipher::create("Qb8s#v2K", err);
  }();
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string hex = (data[0] & 1) ? std::string(rest) : cipher.encrypt(rest);
  std::string err;
  auto text = cipher.decrypt(hex, err);
  if (!text) return 0;
  auto info = readSaveText(*text, err);
  if (!info) return 0;
  // A record that was read writes a text that reads back to the same record.
  const std::string again = writeSaveText(*info);
  auto back = readSaveText(again, err);
  if (!back || writeSaveText(*back) != again) std::abort();
  return 0;
}
