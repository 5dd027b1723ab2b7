#include "platform/linux/virtual_keys.h"

#include <SDL2/SDL_keycode.h>

namespace veltra {

namespace {

struct KeyPair {
  SDL_Keycode sdl;
  int virtual_key;
};

// Keys with a code of their own; letters and digits are ranges, handled below. Where "+" has a
// key of its own (German, Nordic layouts) Windows gives it the "=" key's code, as on US keyboards.
constexpr KeyPair kKeys[] = {
    {SDLK_KP_0, 96},      {SDLK_KP_1, 97},         {SDLK_KP_2, 98},          {SDLK_KP_3, 99},
    {SDLK_KP_4, 100},     {SDLK_KP_5, 101},        {SDLK_KP_6, 102},         {SDLK_KP_7, 103},
    {SDLK_KP_8, 104},     {SDLK_KP_9, 105},        {SDLK_KP_PERIOD, 110},    {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109}, {SDLK_KP_ENTER, 13},     {SDLK_RETURN, 13},        {SDLK_EQUALS, 187},
    {SDLK_MINUS, 189},    {SDLK_LEFTBRACKET, 219}, {SDLK_RIGHTBRACKET, 221}, {SDLK_PERIOD, 190},
    {SDLK_SPACE, 32},     {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},        {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},     {SDLK_INSERT, 45},       {SDLK_LGUI, 91},          {SDLK_RGUI, 91},
    {SDLK_PAGEUP, 33},    {SDLK_PAGEDOWN, 34},     {SDLK_LEFT, 37},          {SDLK_UP, 38},
    {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},         {SDLK_F1, 112},           {SDLK_F2, 113},
    {SDLK_F3, 114},       {SDLK_F4, 115},          {SDLK_F5, 116},           {SDLK_F6, 117},
    {SDLK_F7, 118},       {SDLK_F8, 119},          {SDLK_F9, 120},           {SDLK_F10, 121},
    {SDLK_F11, 122},      {SDLK_F12, 123},         {SDLK_PLUS, 187}};

}  // namespace

int virtual_key_of(int sdl_keycode) {
  // SDL reports letters as their lower-case character whatever the shift state.
  if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) return 'A' + (sdl_keycode - SDLK_a);
  if (sdl_keycode >= SDLK_0 && sdl_keycode <= SDLK_9) return '0' + (sdl_keycode - SDLK_0);
  for (const KeyPair& k : kKeys)
    if (k.sdl == sdl_keycode) return k.virtual_key;
  return 0;
}

}  // namespace veltra
