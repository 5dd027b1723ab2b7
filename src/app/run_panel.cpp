#include "app/run_panel.h"

#include <exception>

#include "app/config_file.h"
#include "app/contact_report.h"
#include "app/radio_port.h"
#include "app/set_up_radio.h"
#include "cat/cat_link.h"
#include "cat/traffic_log.h"
#include "controls/band_memory.h"
#include "display/window_layout.h"
#include "keys/key_dispatcher.h"
#include "keys/transmit_keys.h"
#include "memory/memory_file.h"
#include "platform/key_codes.h"
#include "speech/panel_speech.h"

namespace veltra {

namespace {

constexpr int kTimerId = 1;
constexpr int kTickMs = 50;

#ifdef VELTRA_SIMULATION
constexpr int kSimulation = 1;
#else
constexpr int kSimulation = 0;
#endif

// "Speech=dispatcher": the announcements go to the speech service as text; without it, the
// recordings are played as before.
void use_speech_service(Panel& p) {
  std::string why;
  if (!p.os.speech || !p.os.speech->connect(why) ||
      !p.words.speak_through(*p.os.speech, p.state.speech_language, why))
    p.os.files.report("speech-dispatcher: " + (why.empty() ? "not offered" : why) +
                      "; the recorded words are played");
}

void shut_down(Panel& p) {
  RadioState& s = p.state;
  // Whichever way the loop ended, the radio is not left transmitting.
  release_transmitter(p);
  p.os.window.stop_timer(kTimerId);
  if (left(s.last_frequency_reply, 1) == "F") update_band_row(p);
  // Said while the panel is still there to be heard.
  if (!save_memory_file(p)) speak_word(p, "notsaved");
  p.os.window.close();
  if (s.power_control == 1) send_command(p, "PS0");
  speak_pause(p);
  p.words.finish_announcement();
  p.os.serial.close_port(s.com_port);
  close_traffic_log(p);
}

}  // namespace

int run_panel(Panel& p) {
  RadioState& s = p.state;
  s.version_text = "3.5a";
  s.banner_text = "*** Veltra V " + s.version_text + " ***";
  s.wave_folder = p.words.folder();
  p.os.window.open(250, 100, 950, 500, "*** Veltra Front Panel v3.5a ***");
  // A key pressed while words are spoken cuts the rest of them off, so it is handled at once.
  // Shift alone does not: it is mostly on its way to another key, and its answer is "noshift".
  p.words.cut_words_when([&window = p.os.window] {
    const int key = window.waiting_key();
    return key != 0 && key != vk::shift;
  });
  s.simulation = kSimulation;
  for (const char* word : {"veltra", "3", "point", "5"}) speak_word(p, word);
  if (s.simulation == 1) speak_word(p, "sim");

  if (!read_config_file(p)) {
    speak_word(p, "cfgnf");
    // Also for a desktop start, a braille display or a helper without sound.
    p.os.files.report(
        "configuration file not found: no readable veltra.cfg in this folder (sondrik writes "
        "one's first two lines); ending");
    p.os.window.close();
    return kExitNoConfiguration;
  }

  if (s.speech_dispatcher == 1) use_speech_service(p);
  layout::use_colour_scheme(p);
  set_up_radio(p);
  start_contact_reports(p);
  p.words.finish_announcement();
  p.os.window.start_timer(kTimerId, kTickMs);
  s.running = 1;
  int status = 0;
  try {
    while (s.running != 0) {
      // Besides keys and ticks the wait watches the radio's port, so an answer is shown when
      // it arrives rather than on the next tick.
      p.os.window.watch_inputs(watched_ports(p));
      p.event = p.os.window.wait_event();
      if (p.event.kind == EventKind::input_ready) p.event = arrived_input_event(p, p.event.code);
      if (p.event.kind == EventKind::key_down && p.event.code != vk::shift)
        p.words.cancel_announcement();
      handle_window_event(p);
      p.words.finish_announcement();
      tend_ports(p);
      report_no_contact(p);
      p.os.sound.release_if_idle();
    }
  } catch (const std::exception& e) {
    // A failure inside an event (the sound or window layer) still ends in order, with the
    // transmitter released first.
    p.os.files.report(std::string("stopped by an internal failure (") + e.what() + ")");
    status = kExitFailure;
  } catch (...) {
    p.os.files.report("stopped by an internal failure");
    status = kExitFailure;
  }
  shut_down(p);
  return status;
}

}  // namespace veltra
