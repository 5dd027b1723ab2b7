// The panel window on SDL2 with SDL2_ttf text, fonts found by face name through fontconfig.
#pragma once
#include <memory>
#include <string>

#include "platform/panel_window.h"

namespace veltra {

class SdlWindow : public PanelWindow {
 public:
  SdlWindow();
  ~SdlWindow() override;
  bool open(int x, int y, int width, int height, const std::string& caption) override;
  void start_timer(int timer_id, int interval_ms) override;
  void stop_timer(int timer_id) override;
  WindowEvent wait_event() override;
  void close() override;
  void choose_font(const std::string& face, int points, int weight) override;
  void move_pen(int x, int y) override;
  void print(const std::string& text) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Windows virtual-key code of an SDL key (SDL_Keycode), 0 for keys the panel does not know.
int virtual_key_of(int sdl_keycode);

}  // namespace veltra
