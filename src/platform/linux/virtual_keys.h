// Translation of SDL key codes into the Windows virtual-key codes the panel's key rules use.
#pragma once

namespace veltra {

// Windows virtual-key code of an SDL key (SDL_Keycode), 0 for keys the panel does not know.
int virtual_key_of(int sdl_keycode);

}  // namespace veltra
