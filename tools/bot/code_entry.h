// The lock box's code as the player learns it and sets it: the digits heard
// in the record's caption, and which button to press next on the code panel.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nwbot {

// Every digit the text says, as words ("seven") or figures ("7"), in order.
std::vector<int> spoken_digits(std::string_view text);
// The four-digit code a caption tells: its first four digits; empty until it has said four.
std::optional<std::array<int, 4>> code_in_caption(std::string_view text);

// The next press that brings a panel digit from `shown` to `wanted`: the
// button that gets there in fewer presses (plus counts up, wrapping 9 to 0).
struct Press {
  bool plus = true;
  int count = 0;  // presses still needed; 0 when the digit is right
};
Press next_press(int shown, int wanted);

// The operation of a digit's button: "nr1Pluss" ... "nr4Minus" (digit 1 to 4).
std::string digit_button_op(int digit, bool plus);

}  // namespace nwbot
