// The finder over fake ports, console, sound and files, for the finder's targets.
#pragma once
#include "finder/finder_context.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_files.h"
#include "platform/fakes/fake_serial.h"
#include "platform/fakes/fake_sound.h"

namespace veltra {

struct FinderRig {
  FakeSerial serial;
  FakeConsole console;
  FakeSound sound;
  FakeFiles files;
  WordPlayer words{sound, files, "wave/"};
  FinderContext f{FinderState{}, serial, console, words, files};
};

}  // namespace veltra
