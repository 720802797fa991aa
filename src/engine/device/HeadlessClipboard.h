#pragma once
// A clipboard that lives in memory for the life of the process.
#include "engine/device/Clipboard.h"

namespace qb::engine {

class HeadlessClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void setText(std::string_view text) override { text_ = std::string(text); }

 private:
  std::string text_;
};

}  // namespace qb::engine
