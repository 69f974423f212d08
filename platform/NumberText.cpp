/*
 * Turns doubles, floats and integers into text and reads numbers back without consulting the
 * process locale. The formatters go through std::to_chars, except for floats of ordinary size,
 * which are scaled to a whole number of millionths and written two digits at a time. The parsers
 * are templates over the character type; they skip white space, take the sign and stop at the
 * first character that cannot continue the number. Nothing is kept between calls.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>


// The text gets no terminating zero, so callers must go by the returned length; 0 means the digits
// did not fit.
int FormatFixed6To(double value, char* out, int room)
{
    if (std::isnan(value)) {
        // A NaN compares false with everything, so its sign can only be read from the sign bit.
        const char* t = std::signbit(value) ? "-nan" : "nan";
        const int n = int(std::strlen(t));
        std::memcpy(out, t, size_t(n));
        return n;
    }
    if (std::isinf(value)) {
        const char* t = value < 0 ? "-inf" : "inf";
        const int n = int(std::strlen(t));
        std::memcpy(out, t, size_t(n));
        return n;
    }
    auto result = std::to_chars(out, out + room, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return 0;
    return int(result.ptr - out);
}

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

} // namespace

// Works in millionths: 1.5 becomes q = 1500000, split into whole 1 and frac 500000. An exact tie
// goes to the even neighbour: 0.0078125 scales to 7812.5 and prints as 0.007812.
int FormatFloatFixed6To(float value, char* out, int room)
{
    const double scaled = double(value) * 1e6; // exact: 24 + 14 significant bits
    // The negated comparison also sends NaN to the general path. Below 9.0e18 q fits in 64 bits
    // and the text needs at most 21 characters: sign, 13 digits, point and 6 decimals.
    if (!(std::fabs(scaled) < 9.0e18) || room < 32)
        return FormatFixed6To(double(value), out, room);
    // nearbyint rounds half to even in the default mode, as printf does for exact ties
    const uint64_t q = uint64_t(std::fabs(std::nearbyint(scaled)));
    uint64_t whole = q / 1000000;
    uint32_t frac = uint32_t(q % 1000000);
    int len = 0;
    // Taken from value, not q, so -0.0 and tiny negatives keep their minus, as with printf.
    if (std::signbit(value))
        out[len++] = '-';
    char rev[24];
    int n = 0;
    // Digits come out last first: 12345 leaves 5, 4, 3, 2, 1 in rev, and the loop further down
    // copies them backwards.
    while (whole >= 100) {
        const uint32_t pair = uint32_t(whole % 100);
        whole /= 100;
        rev[n++] = kDigitPairs[2 * pair + 1];
        rev[n++] = kDigitPairs[2 * pair];
    }
    if (whole >= 10) {
        rev[n++] = kDigitPairs[2 * whole + 1];
        rev[n++] = kDigitPairs[2 * whole];
    } else {
        rev[n++] = char('0' + whole);
    }
    while (n)
        out[len++] = rev[--n];
    out[len++] = '.';
    // Fixed pairs keep the leading zeros: frac 70500 splits into 7, 5 and 0 and prints as 070500.
    const uint32_t hi = frac / 10000, mid = (frac / 100) % 100, lo = frac % 100;
    out[len++] = kDigitPairs[2 * hi];
    out[len++] = kDigitPairs[2 * hi + 1];
    out[len++] = kDigitPairs[2 * mid];
    out[len++] = kDigitPairs[2 * mid + 1];
    out[len++] = kDigitPairs[2 * lo];
    out[len++] = kDigitPairs[2 * lo + 1];
    return len;
}

std::string FormatFixed6(double value)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters.
    char buf[400];
    return std::string(buf, size_t(FormatFixed6To(value, buf, sizeof buf)));
}

QString FormatFixed6Q(double value)
{
    char buf[400];
    return QString::fromLatin1(buf, FormatFixed6To(value, buf, sizeof buf));
}

std::string FormatInt(long long value)
{
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

QString FormatIntQ(long long value)
{
    return QString::fromLatin1(FormatInt(value).c_str());
}

namespace {

bool IsSpace(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

char16_t Lower(char16_t c)
{
    return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
}

// A prefix match: word must be lower case, and text after it is ignored, so "Infinity" matches
// "inf".
bool MatchWord(const char16_t* p, int n, const char* word)
{
    const int len = int(std::strlen(word));
    if (n < len)
        return false;
    for (int i = 0; i < len; ++i) {
        if (Lower(p[i]) != char16_t(word[i]))
            return false;
    }
    return true;
}

// std::from_chars accepts neither white space nor a plus sign, so both are consumed here and the
// sign is applied at the end.
template <typename Ch>
double ParseDoubleImpl(const Ch* text, int length)
{
    int i = 0;
    while (i < length && IsSpace(char16_t(text[i])))
        ++i;
    // Copy the candidate characters into ASCII; only ASCII can be part of a number.
    char buf[512];
    int n = 0;
    const int start = i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // inf / infinity / nan, as strtod reads them
    {
        char16_t tmp[8] = {};
        int m = 0;
        for (int k = i; k < length && m < 8; ++k, ++m)
            tmp[m] = char16_t(text[k]);
        if (MatchWord(tmp, m, "inf"))
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        if (MatchWord(tmp, m, "nan"))
            return std::numeric_limits<double>::quiet_NaN();
    }
    (void)start;
    int digits = 0;
    int j = i;
    while (j < length && IsDigit(char16_t(text[j])) && n < 400) {
        buf[n++] = char(text[j++]);
        ++digits;
    }
    if (j < length && text[j] == '.') {
        int k = j + 1;
        int frac = 0;
        char fbuf[400];
        while (k < length && IsDigit(char16_t(text[k])) && frac < 400)
            fbuf[frac++] = char(text[k++]);
        // A point counts only with a digit on at least one side: "5." and ".5" are numbers, while
        // "." alone leaves digits at 0 and gives 0.0.
        if (digits > 0 || frac > 0) {
            buf[n++] = '.';
            std::memcpy(buf + n, fbuf, size_t(frac));
            n += frac;
            digits += frac;
            j = k;
        }
    }
    if (digits == 0)
        return 0.0;
    if (j < length && (text[j] == 'e' || text[j] == 'E')) {
        int k = j + 1;
        char ebuf[16];
        int e = 0;
        ebuf[e++] = 'e';
        if (k < length && (text[k] == '+' || text[k] == '-'))
            ebuf[e++] = char(text[k++]);
        int expDigits = 0;
        while (k < length && IsDigit(char16_t(text[k])) && e < 15) {
            ebuf[e++] = char(text[k++]);
            ++expDigits;
        }
        // An exponent without digits is dropped: "2e+" reads as 2.
        if (expDigits > 0) {
            std::memcpy(buf + n, ebuf, size_t(e));
            n += e;
        }
    }
    double value = 0.0;
    auto result = std::from_chars(buf, buf + n, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // strtod gives ±HUGE_VAL on overflow and 0 on underflow; tell them apart by the exponent sign
        bool tiny = false;
        for (int k = 0; k < n; ++k) {
            if (buf[k] == 'e') {
                tiny = k + 1 < n && buf[k + 1] == '-';
                break;
            }
        }
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

// The digits are gathered as a positive int64 and the sign applied last, since the negative range
// reaches one further than the positive.
template <typename Ch>
int32_t ParseLongImpl(const Ch* text, int length)
{
    int i = 0;
    while (i < length && IsSpace(char16_t(text[i])))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    bool overflow = false;
    for (; i < length && IsDigit(char16_t(text[i])); ++i) {
        const int d = int(text[i] - '0');
        // Once past 2147483648 the sum stops growing, so a long run of digits cannot overflow the
        // int64 either.
        if (!overflow) {
            value = value * 10 + d;
            if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
                overflow = true;
        }
    }
    if (negative) {
        if (overflow || value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::numeric_limits<int32_t>::min();
        return int32_t(-value);
    }
    // 2147483648 is let through above for the negative case and is cut here: "2147483648" gives
    // 2147483647, while "-2147483648" is exact.
    if (overflow || value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

} // namespace

double ParseDoublePrefix(const char16_t* text, int length)
{
    return ParseDoubleImpl(text, length);
}

double ParseDoublePrefix(const char* text, int length)
{
    return ParseDoubleImpl(text, length);
}

double ParseDoublePrefix(const QString& text)
{
    return ParseDoubleImpl(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
}

int32_t ParseLongPrefix(const char16_t* text, int length)
{
    return ParseLongImpl(text, length);
}

int32_t ParseLongPrefix(const QString& text)
{
    return ParseLongImpl(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
}

