// The context every finder procedure takes: the finder's state and the platform it runs on.
#pragma once
#include "finder/finder_state.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/serial_link.h"
#include "speech/word_player.h"

namespace veltra {

struct FinderContext {
  FinderState state;
  SerialLink& serial;
  Console& console;
  WordPlayer& words;
  FileSystem& files;
};

}  // namespace veltra
