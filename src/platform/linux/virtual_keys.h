// Translation of SDL key events into the Windows virtual-key codes the panel's key rules use.
#pragma once

namespace veltra {

// Windows virtual-key code of an SDL key (SDL_Keycode, with its SDL_Scancode for keys whose
// character the keycode does not name), 0 for the few events that are no keyboard key.
int virtual_key_of(int sdl_keycode, int sdl_scancode = 0);

// A key that no table names but that produced a character of another layout (ü, ´, ...):
// the Windows "OEM specific" code, so that it still reaches the key rules.
constexpr int kOtherCharacterKey = 223;

}  // namespace veltra
