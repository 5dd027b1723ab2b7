#include "platform/linux/virtual_keys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/key_codes.h"

namespace veltra {
namespace {

struct Case {
  SDL_Keycode sdl;
  int want;
};

// Every key of a full US keyboard, the European "<" key, AltGr and the media keys with its
// Windows code.
const Case kKeyboard[] = {
    {SDLK_KP_0, 96},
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
    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_DIVIDE, 111},
    {SDLK_KP_ENTER, 13},
    {SDLK_RETURN, 13},
    {SDLK_EQUALS, 187},
    {SDLK_MINUS, 189},
    {SDLK_LEFTBRACKET, 219},
    {SDLK_RIGHTBRACKET, 221},
    {SDLK_PERIOD, 190},
    {SDLK_COMMA, 188},
    {SDLK_SEMICOLON, 186},
    {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},
    {SDLK_BACKSLASH, 220},
    {SDLK_QUOTE, 222},
    {SDLK_SPACE, 32},
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
    {SDLK_ESCAPE, 27},
    {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},
    {SDLK_RALT, 18},
    {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, 37},
    {SDLK_UP, 38},
    {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
    {SDLK_LGUI, 91},
    {SDLK_RGUI, 91},
    {SDLK_APPLICATION, 93},
    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
    {SDLK_F13, 124},
    {SDLK_F24, 135},
    {SDLK_LESS, 226},
    {SDLK_MODE, 18},
    {SDLK_MUTE, 173},
    {SDLK_VOLUMEDOWN, 174},
    {SDLK_VOLUMEUP, 175},
    {SDLK_AUDIONEXT, 176},
    {SDLK_AUDIOPREV, 177},
    {SDLK_AUDIOSTOP, 178},
    {SDLK_AUDIOPLAY, 179},
};

TEST(VirtualKeys, EveryKeyOfTheKeyboardHasItsWindowsCode) {
  for (const Case& c : kKeyboard) EXPECT_EQ(virtual_key_of(c.sdl), c.want) << SDL_GetKeyName(c.sdl);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(virtual_key_of(SDLK_F1 + i), 112 + i) << "F" << i + 1;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(virtual_key_of(SDLK_0 + i), 48 + i);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(virtual_key_of(SDLK_a + i), 65 + i) << char('a' + i);
  // The "+" key of German and Nordic layouts has the code of the US "=" key, as on Windows.
  EXPECT_EQ(virtual_key_of(SDLK_PLUS), 187);
}

// The other way round: every code a key rule tests is produced by some key.
TEST(VirtualKeys, EveryCodeTheRulesKnowComesFromAKey) {
  std::set<int> produced;
  for (const Case& c : kKeyboard) produced.insert(virtual_key_of(c.sdl));
  for (int i = 0; i < 12; ++i) produced.insert(virtual_key_of(SDLK_F1 + i));
  const int rule_codes[] = {
      vk::enter,  vk::shift,    vk::ctrl,      vk::space,     vk::page_up,      vk::page_down,
      vk::left,   vk::up,       vk::right,     vk::down,      vk::insert,       vk::pad_0,
      vk::pad_9,  vk::pad_plus, vk::pad_minus, vk::pad_point, vk::f1,           vk::f12,
      vk::equals, vk::minus,    vk::point,     vk::windows,   vk::open_bracket, vk::close_bracket};
  for (int code : rule_codes) EXPECT_TRUE(produced.count(code)) << code;
}

TEST(VirtualKeys, OtherLayoutsReachTheRulesByPlace) {
  // A Cyrillic letter, an AZERTY number-row character, a German umlaut on each punctuation place,
  // and a character on a command key's place (which never takes that command).
  EXPECT_EQ(virtual_key_of(0x0444 /* ф */, SDL_SCANCODE_A), 'A');
  EXPECT_EQ(virtual_key_of(0x00e9 /* é */, SDL_SCANCODE_2), '2');
  const std::pair<SDL_Scancode, int> punctuation_places[] = {
      {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_APOSTROPHE, 222},
      {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_BACKSLASH, 220},
      {SDL_SCANCODE_NONUSHASH, 220}, {SDL_SCANCODE_NONUSBACKSLASH, 226},
      {SDL_SCANCODE_COMMA, 188},     {SDL_SCANCODE_SLASH, 191},
  };
  for (const auto& [place, want] : punctuation_places)
    EXPECT_EQ(virtual_key_of(0x00f6 /* ö */, place), want) << SDL_GetScancodeName(place);
  EXPECT_EQ(virtual_key_of(0x00fc /* ü */, SDL_SCANCODE_LEFTBRACKET), 223);
  EXPECT_EQ(virtual_key_of(0x00df /* ß */, SDL_SCANCODE_MINUS), 223);
  // Not a keyboard key at all.
  EXPECT_EQ(virtual_key_of(SDLK_UNKNOWN), 0);
  EXPECT_EQ(virtual_key_of(SDLK_AC_BACK), 0);
}

TEST(VirtualKeys, LetterAndDigitNeighboursAreNotLettersOrDigits) {
  for (int code : {'a' - 1, 'z' + 1, int('A'), '0' - 1, '9' + 1}) {
    const int v = virtual_key_of(code);
    EXPECT_FALSE((v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9')) << code << " gives " << v;
  }
}

}  // namespace
}  // namespace veltra
