#include "display/window_layout.h"

namespace veltra::layout {

void use_large_type(TextSurface& w) {
  w.choose_font(kFace, kLargePoints, kLargeWeight);
}

void use_small_type(TextSurface& w) {
  w.choose_font(kFace, kSmallPoints, kSmallWeight);
}

void draw_window_text(Panel& p) {
  TextSurface& w = p.os.window;
  w.move_pen(300, 10);
  w.print(p.state.banner_text);
  w.move_pen(190, 355);
  w.print("b=Band  f=Freq  e=Entry m=Mode  s=Meter/SWR  Z=Zero frequency  w=Filter width p=Power");
  w.move_pen(155, 380);
  w.print(
      "         v=VFO B/Split/Repeater  c=channel save  g=goto channel  a=af gain  r=rfgain  "
      "n=Menu Nr.");
  w.move_pen(155, 405);
  w.print(
      "        F1=Preamp F2=Attenuator F3=Noise Blanker F4=Noise Reduction F5=Notch  h=help  "
      "q=quit");
}

}  // namespace veltra::layout
