#pragma once
// Text and number services of the run-time: number texts, pictures, sub-strings, conversions.
// Texts are byte strings in code page 437; integers are 16-bit.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/int16.h"

namespace kw::runtime {

/// Decimal text of an integer with a leading blank when not negative: 5 -> " 5", -5 -> "-5".
std::string str(long value);
/// Value of a decimal text: blanks ignored, stops at the first character that cannot continue
/// the number (a sign, digits, one decimal point), the empty text gives 0.
double val(std::string_view text);
/// Rounds to the nearest integer, a half away from zero (2.5 -> 3, -2.5 -> -3); raises
/// overflow (error 6) outside -32768..32767.
i16 to_int16(double value);
/// The integer part (towards minus infinity, as the period's INT did).
long floor_int(double value);
/// A one-character text of code `code` (0..255, else error 5).
std::string chr(int code);
/// Hexadecimal text in capitals, no leading zeros: 255 -> "FF".
std::string hex(long value);
/// The first `n` characters (all when shorter; n < 0 is error 5).
std::string left(std::string_view text, long n);
/// The last `n` characters.
std::string right(std::string_view text, long n);
/// From position `start` (from 1) `count` characters, cut at the end; count < 0: to the end.
std::string mid(std::string_view text, long start, long count = -1);
/// `n` blanks.
std::string space(long n);
/// `n` copies of the character `code`.
std::string copies(long n, int code);
/// A number in a picture of "#" characters, right-aligned: ("####", 42) -> "  42". A number too
/// wide for its picture is printed whole with "%" in front, as the period's interpreters did.
std::string picture(std::string_view hashes, long value);
/// The text with the letters A..Z in lower case (file and program names ignore case).
std::string lower_case(std::string_view text);
/// How the console prints an integer: leading blank when not negative and a trailing blank.
std::string print_number(long value);

}  // namespace kw::runtime
