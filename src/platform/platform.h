// Everything the panel needs from the operating system, gathered for one run.
#pragma once
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/panel_window.h"
#include "platform/serial_link.h"
#include "platform/sound_device.h"
#include "platform/text_speech.h"

namespace veltra {

struct Platform {
  SerialLink& serial;
  SoundDevice& sound;
  PanelWindow& window;
  FileSystem& files;
  Clock& clock;
  RandomSource& random;
  TextSpeech* speech = nullptr;  // the desktop's speech service, where the program offers it
};

}  // namespace veltra
