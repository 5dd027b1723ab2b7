// Windows virtual-key codes the key handler reacts to. Letters and main-keyboard digits are
// their own ASCII codes ('A' is 65, '0' is 48).
#pragma once

namespace veltra::vk {

constexpr int enter = 13;
constexpr int shift = 16;
constexpr int ctrl = 17;
constexpr int space = 32;
constexpr int page_up = 33;
constexpr int page_down = 34;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int insert = 45;
constexpr int digit_0 = 48;
constexpr int digit_9 = 57;
constexpr int windows = 91;
// Pad digits lie 48 above the main-keyboard ones, so remapping subtracts pad_0 and adds digit_0:
// pad 7 arrives as 103 and becomes 55.
constexpr int pad_0 = 96;
constexpr int pad_9 = 105;
constexpr int pad_plus = 107;
constexpr int pad_minus = 109;
constexpr int pad_point = 110;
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
constexpr int equals = 187;
constexpr int minus = 189;
constexpr int point = 190;
constexpr int open_bracket = 219;
constexpr int close_bracket = 221;

// False for a pad digit, so the key rules depend on the code having been remapped before they test
// it.
constexpr bool is_digit(int code) {
  return code >= digit_0 && code <= digit_9;
}
// Meant for the code as pressed, since remapping leaves no pad digits.
constexpr bool is_pad_digit(int code) {
  return code >= pad_0 && code <= pad_9;
}
// The range also takes in 121, F10, which has no constant here.
constexpr bool is_function_key(int code) {
  return code >= f1 && code <= f12;
}

}  // namespace veltra::vk
