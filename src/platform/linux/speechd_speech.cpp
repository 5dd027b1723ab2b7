/*
 * Speaks text over one speech-dispatcher connection, held in Impl from a successful connect until
 * destruction. Before that, the other calls do nothing, so a language set too early is lost. Built
 * without VELTRA_SPEECHD, connect fails with a reason and the rest are empty.
 */
#include "platform/linux/speechd_speech.h"

#ifdef VELTRA_SPEECHD
#include <libspeechd.h>

#include <cstdlib>
#endif

namespace veltra {

#ifdef VELTRA_SPEECHD

struct SpeechdSpeech::Impl {
  SPDConnection* connection = nullptr;
  ~Impl() {
    if (connection) spd_close(connection);
  }
};

// A repeated call keeps the open connection; after a failure the next call tries again.
bool SpeechdSpeech::connect(std::string& why) {
  if (impl_->connection) return true;
  char* error = nullptr;
  // The address from SPEECHD_ADDRESS or the user's default; a service that is not running is
  // not started here (the screen reader starts it).
  impl_->connection = spd_open2("veltra", "panel", nullptr, SPD_MODE_SINGLE, nullptr, 0, &error);
  if (!impl_->connection) {
    // Copied before the free below, which releases the text the library allocated.
    why = error ? error : "cannot connect";
    std::free(error);
  }
  return impl_->connection != nullptr;
}

void SpeechdSpeech::set_language(const std::string& code) {
  if (impl_->connection) spd_set_language(impl_->connection, code.c_str());
}

void SpeechdSpeech::say(const std::string& text) {
  if (impl_->connection) spd_say(impl_->connection, SPD_MESSAGE, text.c_str());
}

void SpeechdSpeech::cancel() {
  if (impl_->connection) spd_cancel(impl_->connection);
}

#else

struct SpeechdSpeech::Impl {};

bool SpeechdSpeech::connect(std::string& why) {
  why = "this veltra was built without speech-dispatcher (libspeechd)";
  return false;
}
void SpeechdSpeech::set_language(const std::string&) {}
void SpeechdSpeech::say(const std::string&) {}
void SpeechdSpeech::cancel() {}

#endif

SpeechdSpeech::SpeechdSpeech() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
SpeechdSpeech::~SpeechdSpeech() = default;

}  // namespace veltra
