/*
 * Recognises a complete answer within received text.
 */
#include "platform/serial_link.h"

namespace veltra {

bool holds_answer(const std::string& text, const std::string& code) {
  const std::size_t at = text.find(code);
  // "IF;FA" gives false: its ";" precedes the code.
  return at != std::string::npos && text.find(';', at + code.size()) != std::string::npos;
}

}  // namespace veltra
