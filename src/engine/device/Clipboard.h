#pragma once
// The system clipboard (text only). The platform installs its own; headless runs keep text in
// memory. Reach it through Service<Clipboard>.
#include <string>
#include <string_view>

#include "engine/core/Service.h"

namespace qb::engine {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string text() const = 0;
  virtual void setText(std::string_view text) = 0;
};

template <>
std::shared_ptr<Clipboard> Service<Clipboard>::makeDefault();  // a HeadlessClipboard

}  // namespace qb::engine
