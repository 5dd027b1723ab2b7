// Windows virtual-key codes: what the window delivers for each key, and what the key rules
// test. Letters and main-keyboard digits are their own ASCII codes ('A' is 65, '0' is 48).
#pragma once

namespace veltra::vk {

constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int shift = 16;
constexpr int ctrl = 17;
constexpr int alt = 18;
constexpr int pause = 19;
constexpr int caps_lock = 20;
constexpr int escape = 27;
constexpr int space = 32;
constexpr int page_up = 33;
constexpr int page_down = 34;
constexpr int end = 35;
constexpr int home = 36;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int print_screen = 44;
constexpr int insert = 45;
constexpr int del = 46;
constexpr int digit_0 = 48;
constexpr int digit_9 = 57;
constexpr int windows = 91;
constexpr int menu = 93;
constexpr int pad_0 = 96;
constexpr int pad_9 = 105;
constexpr int pad_times = 106;
constexpr int pad_plus = 107;
constexpr int pad_minus = 109;
constexpr int pad_point = 110;
constexpr int pad_divide = 111;
constexpr int f1 = 112;
constexpr int f2 = 113;
constexpr int f3 = 114;
constexpr int f4 = 115;
constexpr int f5 = 116;
constexpr int f6 = 117;
constexpr int f7 = 118;
constexpr int f8 = 119;
constexpr int f9 = 120;
constexpr int f11 = 122;
constexpr int f12 = 123;
constexpr int f13 = 124;  // F13 to F24 follow on
constexpr int num_lock = 144;
constexpr int scroll_lock = 145;
constexpr int volume_mute = 173;
constexpr int volume_down = 174;
constexpr int volume_up = 175;
constexpr int next_track = 176;
constexpr int previous_track = 177;
constexpr int stop_media = 178;
constexpr int play_pause = 179;
// The punctuation keys, by their character on a US keyboard.
constexpr int semicolon = 186;
constexpr int equals = 187;
constexpr int comma = 188;
constexpr int minus = 189;
constexpr int point = 190;
constexpr int slash = 191;
constexpr int backquote = 192;
constexpr int open_bracket = 219;
constexpr int backslash = 220;
constexpr int close_bracket = 221;
constexpr int quote = 222;
// A key that no table names but that produced a character of another layout (ü, ´, ...):
// the "OEM specific" code, so that it still reaches the key rules.
constexpr int other_character = 223;
constexpr int angle_bracket = 226;  // "<" beside the left Shift of European keyboards

constexpr bool is_digit(int code) {
  return code >= digit_0 && code <= digit_9;
}
constexpr bool is_pad_digit(int code) {
  return code >= pad_0 && code <= pad_9;
}
constexpr bool is_function_key(int code) {
  return code >= f1 && code <= f12;
}

}  // namespace veltra::vk
