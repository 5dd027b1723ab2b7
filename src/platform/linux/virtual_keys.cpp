#include "platform/linux/virtual_keys.h"

#include <SDL2/SDL_keyboard.h>

#include "platform/key_codes.h"

namespace veltra {

namespace {

struct KeyPair {
  int sdl;
  int virtual_key;
};

// Keys with a code of their own; letters, digits and function keys are ranges, handled
// below. Where "+" has a key of its own (German, Nordic layouts) Windows gives it the "=" key's
// code, as on US keyboards.
constexpr KeyPair kKeys[] = {
    {SDLK_KP_0, vk::pad_0},
    {SDLK_KP_PERIOD, vk::pad_point},
    {SDLK_KP_PLUS, vk::pad_plus},
    {SDLK_KP_MINUS, vk::pad_minus},
    {SDLK_KP_MULTIPLY, vk::pad_times},
    {SDLK_KP_DIVIDE, vk::pad_divide},
    {SDLK_KP_ENTER, vk::enter},
    {SDLK_RETURN, vk::enter},
    {SDLK_EQUALS, vk::equals},
    {SDLK_PLUS, vk::equals},
    {SDLK_MINUS, vk::minus},
    {SDLK_LEFTBRACKET, vk::open_bracket},
    {SDLK_RIGHTBRACKET, vk::close_bracket},
    {SDLK_PERIOD, vk::point},
    {SDLK_COMMA, vk::comma},
    {SDLK_SEMICOLON, vk::semicolon},
    {SDLK_SLASH, vk::slash},
    {SDLK_BACKQUOTE, vk::backquote},
    {SDLK_BACKSLASH, vk::backslash},
    {SDLK_QUOTE, vk::quote},
    {SDLK_LESS, vk::angle_bracket},
    {SDLK_SPACE, vk::space},
    {SDLK_BACKSPACE, vk::backspace},
    {SDLK_TAB, vk::tab},
    {SDLK_ESCAPE, vk::escape},
    {SDLK_LSHIFT, vk::shift},
    {SDLK_RSHIFT, vk::shift},
    {SDLK_LCTRL, vk::ctrl},
    {SDLK_RCTRL, vk::ctrl},
    {SDLK_LALT, vk::alt},
    {SDLK_RALT, vk::alt},
    {SDLK_MODE, vk::alt},
    {SDLK_PAUSE, vk::pause},
    {SDLK_CAPSLOCK, vk::caps_lock},
    {SDLK_PAGEUP, vk::page_up},
    {SDLK_PAGEDOWN, vk::page_down},
    {SDLK_END, vk::end},
    {SDLK_HOME, vk::home},
    {SDLK_LEFT, vk::left},
    {SDLK_UP, vk::up},
    {SDLK_RIGHT, vk::right},
    {SDLK_DOWN, vk::down},
    {SDLK_PRINTSCREEN, vk::print_screen},
    {SDLK_INSERT, vk::insert},
    {SDLK_DELETE, vk::del},
    {SDLK_LGUI, vk::windows},
    {SDLK_RGUI, vk::windows},
    {SDLK_APPLICATION, vk::menu},
    {SDLK_NUMLOCKCLEAR, vk::num_lock},
    {SDLK_SCROLLLOCK, vk::scroll_lock},
    {SDLK_MUTE, vk::volume_mute},
    {SDLK_VOLUMEDOWN, vk::volume_down},
    {SDLK_VOLUMEUP, vk::volume_up},
    {SDLK_AUDIONEXT, vk::next_track},
    {SDLK_AUDIOPREV, vk::previous_track},
    {SDLK_AUDIOSTOP, vk::stop_media},
    {SDLK_AUDIOPLAY, vk::play_pause},
};

// By position, for keys whose keycode is a character of another layout: the positions of the
// punctuation keys that carry no command. The command keys ("-", "=", brackets, point) act
// only by the character they produce, never by where they sit.
constexpr KeyPair kPositions[] = {
    {SDL_SCANCODE_SEMICOLON, vk::semicolon}, {SDL_SCANCODE_APOSTROPHE, vk::quote},
    {SDL_SCANCODE_GRAVE, vk::backquote},     {SDL_SCANCODE_BACKSLASH, vk::backslash},
    {SDL_SCANCODE_NONUSHASH, vk::backslash}, {SDL_SCANCODE_NONUSBACKSLASH, vk::angle_bracket},
    {SDL_SCANCODE_COMMA, vk::comma},         {SDL_SCANCODE_SLASH, vk::slash},
};

}  // namespace

int virtual_key_of(int sdl_keycode, int sdl_scancode) {
  // SDL reports letters as their lower-case character whatever the shift state.
  if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) return 'A' + (sdl_keycode - SDLK_a);
  if (sdl_keycode >= SDLK_0 && sdl_keycode <= SDLK_9) return '0' + (sdl_keycode - SDLK_0);
  if (sdl_keycode >= SDLK_KP_1 && sdl_keycode <= SDLK_KP_9)
    return vk::pad_0 + 1 + (sdl_keycode - SDLK_KP_1);
  if (sdl_keycode >= SDLK_F1 && sdl_keycode <= SDLK_F12) return vk::f1 + (sdl_keycode - SDLK_F1);
  if (sdl_keycode >= SDLK_F13 && sdl_keycode <= SDLK_F24) return vk::f13 + (sdl_keycode - SDLK_F13);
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
  return character ? vk::other_character : 0;
}

}  // namespace veltra
