/*
 * Turns a caption into digits and a wanted digit into button presses. Letters gather into a word
 * that is looked up whole when something else ends it, so "sixteen" gives no digit.
 */
#include "tools/bot/code_entry.h"

#include <cctype>

namespace nwbot {

std::vector<int> spoken_digits(std::string_view text) {
  static const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  std::vector<int> out;
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    for (int d = 0; d < 10; ++d)
      if (word == kWords[d]) out.push_back(d);
    word.clear();
  };
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (std::isdigit(c)) {
      flush();
      out.push_back(c - '0');
    } else if (std::isalpha(c)) {
      word += static_cast<char>(std::tolower(c));
    } else {
      flush();
    }
  }
  flush();
  return out;
}

std::optional<std::array<int, 4>> code_in_caption(std::string_view text) {
  std::vector<int> d = spoken_digits(text);
  if (d.size() < 4) return std::nullopt;
  return std::array<int, 4>{d[0], d[1], d[2], d[3]};
}

// Counts both ways round the ring of ten; the added 10 keeps the remainder from going negative.
// From 8 to 1 is 3 up or 7 down, so plus, 3 times. A tie at 5 goes to plus.
Press next_press(int shown, int wanted) {
  int up = ((wanted - shown) % 10 + 10) % 10;
  int down = ((shown - wanted) % 10 + 10) % 10;
  if (up <= down) return {true, up};
  return {false, down};
}

std::string digit_button_op(int digit, bool plus) {
  return "nr" + std::to_string(digit) + (plus ? "Pluss" : "Minus");
}

}  // namespace nwbot
