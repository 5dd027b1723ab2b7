#include "platform/linux/virtual_keys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace veltra {
namespace {

TEST(VirtualKeys, EveryPanelKeyHasItsWindowsCode) {
  struct Case {
    SDL_Keycode sdl;
    int want;
  } cases[] = {{SDLK_KP_0, 96},
               {SDLK_KP_1, 97},
               {SDLK_KP_2, 98},
               {SDLK_KP_3, 99},
               {SDLK_KP_4, 100},
               {SDLK_KP_5, 101},
               {SDLK_KP_6, 102},
               {SDLK_KP_7, 103},
               {SDLK_KP_8, 104},
               {SDLK_KP_9, 105},
               {SDLK_KP_PERIOD, 110},
               {SDLK_KP_PLUS, 107},
               {SDLK_KP_MINUS, 109},
               {SDLK_KP_ENTER, 13},
               {SDLK_RETURN, 13},
               {SDLK_EQUALS, 187},
               {SDLK_MINUS, 189},
               {SDLK_LEFTBRACKET, 219},
               {SDLK_RIGHTBRACKET, 221},
               {SDLK_PERIOD, 190},
               {SDLK_SPACE, 32},
               {SDLK_LSHIFT, 16},
               {SDLK_RSHIFT, 16},
               {SDLK_LCTRL, 17},
               {SDLK_RCTRL, 17},
               {SDLK_INSERT, 45},
               {SDLK_LGUI, 91},
               {SDLK_PAGEUP, 33},
               {SDLK_PAGEDOWN, 34},
               {SDLK_LEFT, 37},
               {SDLK_UP, 38},
               {SDLK_RIGHT, 39},
               {SDLK_DOWN, 40},
               {SDLK_RGUI, 91},
               {SDLK_ESCAPE, 0},
               {SDLK_TAB, 0},
               {SDLK_BACKSPACE, 0},
               {SDLK_HOME, 0},
               {SDLK_F13, 0},
               {SDLK_COMMA, 0},
               {SDLK_KP_DIVIDE, 0},
               {SDLK_BACKQUOTE, 0},
               {SDLK_LALT, 0},
               {SDLK_UNKNOWN, 0}};
  for (const Case& c : cases) EXPECT_EQ(virtual_key_of(c.sdl), c.want) << SDL_GetKeyName(c.sdl);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(virtual_key_of(SDLK_F1 + i), 112 + i) << "F" << i + 1;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(virtual_key_of(SDLK_0 + i), 48 + i);
  // The "+" key of German and Nordic layouts has the code of the US "=" key, as on Windows.
  EXPECT_EQ(virtual_key_of(SDLK_PLUS), 187);
}

TEST(VirtualKeys, LettersAreCapitalCodesAndNeighboursAreNot) {
  for (int i = 0; i < 26; ++i) EXPECT_EQ(virtual_key_of(SDLK_a + i), 65 + i) << char('a' + i);
  // Just outside the letter and digit ranges.
  EXPECT_EQ(virtual_key_of('a' - 1), 0);
  EXPECT_EQ(virtual_key_of('z' + 1), 0);
  EXPECT_EQ(virtual_key_of('A'), 0);  // SDL never reports capitals; they must not pass as letters
  EXPECT_EQ(virtual_key_of('0' - 1), 0);
  EXPECT_EQ(virtual_key_of('9' + 1), 0);
}

}  // namespace
}  // namespace veltra
