#include "platform/linux/virtual_keys.h"

#include <SDL2/SDL_keyboard.h>

namespace veltra {

namespace {

struct KeyPair {
  int sdl;
  int virtual_key;
};

// Keys with a code of their own; letters and digits are ranges, handled below. Where "+" has a
// key of its own (German, Nordic layouts) Windows gives it the "=" key's code, as on US keyboards.
constexpr KeyPair kKeys[] = {
    {SDLK_KP_0, 96},         {SDLK_KP_1, 97},
    {SDLK_KP_2, 98},         {SDLK_KP_3, 99},
    {SDLK_KP_4, 100},        {SDLK_KP_5, 101},
    {SDLK_KP_6, 102},        {SDLK_KP_7, 103},
    {SDLK_KP_8, 104},        {SDLK_KP_9, 105},
    {SDLK_KP_PERIOD, 110},   {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_DIVIDE, 111},   {SDLK_KP_ENTER, 13},
    {SDLK_RETURN, 13},       {SDLK_EQUALS, 187},
    {SDLK_PLUS, 187},        {SDLK_MINUS, 189},
    {SDLK_LEFTBRACKET, 219}, {SDLK_RIGHTBRACKET, 221},
    {SDLK_PERIOD, 190},      {SDLK_COMMA, 188},
    {SDLK_SEMICOLON, 186},   {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},   {SDLK_BACKSLASH, 220},
    {SDLK_QUOTE, 222},       {SDLK_LESS, 226},
    {SDLK_SPACE, 32},        {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},           {SDLK_ESCAPE, 27},
    {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},        {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},         {SDLK_RALT, 18},
    {SDLK_MODE, 18},         {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},     {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},     {SDLK_END, 35},
    {SDLK_HOME, 36},         {SDLK_LEFT, 37},
    {SDLK_UP, 38},           {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},         {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},       {SDLK_DELETE, 46},
    {SDLK_LGUI, 91},         {SDLK_RGUI, 91},
    {SDLK_APPLICATION, 93},  {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},  {SDLK_MUTE, 173},
    {SDLK_VOLUMEDOWN, 174},  {SDLK_VOLUMEUP, 175},
    {SDLK_AUDIONEXT, 176},   {SDLK_AUDIOPREV, 177},
    {SDLK_AUDIOSTOP, 178},   {SDLK_AUDIOPLAY, 179},
};

// By position, for keys whose keycode is a character of another layout: the positions of the
// punctuation keys that carry no command. The command keys ("-", "=", brackets, point) act
// only by the character they produce, never by where they sit.
constexpr KeyPair kPositions[] = {
    {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_NONUSHASH, 220}, {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_COMMA, 188},     {SDL_SCANCODE_SLASH, 191},
};

}  // namespace

int virtual_key_of(int sdl_keycode, int sdl_scancode) {
  // SDL reports letters as their lower-case character whatever the shift state.
  if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) return 'A' + (sdl_keycode - SDLK_a);
  if (sdl_keycode >= SDLK_0 && sdl_keycode <= SDLK_9) return '0' + (sdl_keycode - SDLK_0);
  if (sdl_keycode >= SDLK_F1 && sdl_keycode <= SDLK_F12) return 112 + (sdl_keycode - SDLK_F1);
  if (sdl_keycode >= SDLK_F13 && sdl_keycode <= SDLK_F24) return 124 + (sdl_keycode - SDLK_F13);
  for (const KeyPair& k : kKeys)
    if (k.sdl == sdl_keycode) return k.virtual_key;
  // Another layout's character: the letter or digit of the key's place (Cyrillic letters, the
  // AZERTY number row), a punctuation place, or the code for any other character key.
  if (sdl_scancode >= SDL_SCANCODE_A && sdl_scancode <= SDL_SCANCODE_Z)
    return 'A' + (sdl_scancode - SDL_SCANCODE_A);
  if (sdl_scancode >= SDL_SCANCODE_1 && sdl_scancode <= SDL_SCANCODE_9)
    return '1' + (sdl_scancode - SDL_SCANCODE_1);
  if (sdl_scancode == SDL_SCANCODE_0) return '0';
  for (const KeyPair& k : kPositions)
    if (k.sdl == sdl_scancode) return k.virtual_key;
  const bool character = sdl_keycode > 0 && (sdl_keycode & SDLK_SCANCODE_MASK) == 0;
  return character ? kOtherCharacterKey : 0;
}

}  // namespace veltra
