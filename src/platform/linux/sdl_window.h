// The panel window on SDL2 with SDL2_ttf text, fonts found by face name through fontconfig.
// Without a display it still delivers timer ticks and turns SIGINT/SIGTERM into close.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/linux/virtual_keys.h"
#include "platform/panel_window.h"

namespace veltra {

class SdlWindow : public PanelWindow {
 public:
  // Text is drawn in kTextColour on kBackgroundColour (0xRRGGBB) until set_colours.
  static constexpr std::uint32_t kTextColour = 0x000000;
  static constexpr std::uint32_t kBackgroundColour = 0xFFFFFF;
  // The font used before any is chosen: a bold sans like the Windows system font, 16 pixels.
  static constexpr const char* kDefaultFace = "Arial";
  static constexpr int kDefaultWeight = 700;
  static constexpr int kDefaultFontPixels = 16;

  SdlWindow();
  ~SdlWindow() override;
  bool open(int x, int y, int width, int height, const std::string& caption) override;
  void start_timer(int timer_id, int interval_ms) override;
  void stop_timer(int timer_id) override;
  WindowEvent wait_event() override;
  int waiting_key() override;
  void watch_inputs(const std::vector<int>& handles) override;
  void close() override;
  void choose_font(const std::string& face, int points, int weight) override;
  void move_pen(int x, int y) override;
  void print(const std::string& text) override;
  void erase_to(int x_end) override;
  WindowSize size() const override;
  void set_colours(std::uint32_t ink, std::uint32_t background) override;

  // Colour of the kept canvas at a client-area point as 0xRRGGBB; -1 outside it or when no
  // window is open. Lets tests look at what was drawn.
  std::int64_t pixel_at(int x, int y) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace veltra
