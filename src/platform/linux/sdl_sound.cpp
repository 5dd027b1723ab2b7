#include "platform/linux/sdl_sound.h"

namespace veltra {

struct SdlSound::Impl {};
SdlSound::SdlSound() = default;
SdlSound::~SdlSound() = default;
bool SdlSound::play_file(const std::string&, bool) { return false; }

}  // namespace veltra
