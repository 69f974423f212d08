#pragma once
// Numbers as text, always in the C locale. Documents, INI files and XML attributes store
// numbers as "%f" and "%d" texts; the process locale (set from the environment by Qt)
// must never change a decimal point into a comma.

#include <QString>
#include <cstdint>
#include <string>


// "%f": six decimals, "." as the decimal point (2.0 → "2.000000").
std::string FormatFixed6(double value);
QString FormatFixed6Q(double value);
// Writes "%f" of value into out (room for at least 352 chars); returns the length.
int FormatFixed6To(double value, char* out, int room);

// "%f" of a float (as printf prints the float widened to double), on a fast exact path:
// a float times 10^6 is exact in a double, so rounding to six decimals needs no big numbers.
int FormatFloatFixed6To(float value, char* out, int room);

// "%d"
std::string FormatInt(long long value);
QString FormatIntQ(long long value);

// The C run-time text-to-double rule: leading white space, then the longest prefix that
// forms a number ("12.5abc" → 12.5); 0 when there is none. Infinity and nan texts are read
// as the run-time reads them.
double ParseDoublePrefix(const QString& text);
double ParseDoublePrefix(const char16_t* text, int length);
double ParseDoublePrefix(const char* text, int length);

// Base-10 text-to-long on a 32-bit long: the longest valid prefix, saturated to the int32
// range on overflow; 0 when no digits start the text. INI integers are read this way too:
// a wrapped "4294967301" would turn an absurd setting into a plausible one.
int32_t ParseLongPrefix(const QString& text);
int32_t ParseLongPrefix(const char16_t* text, int length);

