// Translation of SDL key events into the Windows virtual-key codes the panel's key rules use.
#pragma once

namespace veltra {

// Windows virtual-key code of an SDL key (SDL_Keycode, with its SDL_Scancode for keys whose
// character the keycode does not name): a code of platform/key_codes.h, vk::other_character
// for a character key no table names, 0 for the few events that are no keyboard key.
int virtual_key_of(int sdl_keycode, int sdl_scancode = 0);

}  // namespace veltra
