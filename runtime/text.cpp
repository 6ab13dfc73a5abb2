/*
 * Provides the runtime's string, number and date helpers on UTF-8 text. Lengths and positions
 * count characters, not bytes, by passing over continuation bytes. Case mapping goes through
 * UTF-16 and the system's case tables. Date and time texts come from the user's locale. Number
 * conversions accept only plain decimal text and round half to even, and they raise overflow when
 * the result does not fit its type.
 */
#include "runtime/text.h"
#include "runtime/errors.h"
#include "runtime/unicode.h"
#include <windows.h>
#include <cmath>
#include <cstdlib>

namespace rt {

namespace {

// Only the space is blank here, so Trim leaves tabs in place; to_number skips both spaces and
// tabs.
bool is_blank(char c) { return c == ' '; }
bool is_space_or_tab(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits; returns how many there were.
size_t skip_digits(const std::string& s, size_t& i)
{
    size_t start = i;
    while (i < s.size() && is_digit(s[i]))
        ++i;
    return i - start;
}

// Sign, digits with an optional decimal point (at least one digit), optional exponent.
bool is_plain_number(const std::string& s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // ".5" passes with a digit after the point and "5." with one before it. "." and "e5" fail
    // because they have no digit.
    size_t digits = skip_digits(s, i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += skip_digits(s, i);
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (skip_digits(s, i) == 0)
            return false;
    }
    // Anything left over, such as trailing letters, rejects the whole text.
    return i == s.size();
}

SYSTEMTIME to_systemtime(const LocalTime& t)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    return st;
}

std::string two_digits(int n)
{
    // Keeps the last two digits as a non-negative value: 2024 gives "24" and -5 gives "95".
    n = ((n % 100) + 100) % 100;
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// The system gives its texts in UTF-16 (the narrow calls would give the ANSI code page's bytes).
std::string date_separator()
{
    wchar_t buf[8] = {};
    // The count includes the terminator, so only a result above 1 is a real separator.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, buf, 8) > 1)
        return utf8(buf);
    return "/";
}

// Upper or lower case of every character; text that is not UTF-8 keeps its bytes past ASCII.
std::string case_mapped(const std::string& s, bool upper)
{
    if (s.empty())
        return s;
    try {
        std::wstring wide = utf16(s);
        auto len = static_cast<DWORD>(wide.size());
        if (upper)
            CharUpperBuffW(wide.data(), len);
        else
            CharLowerBuffW(wide.data(), len);
        return utf8(wide);
    } catch (const RuntimeError&) {
        std::string out = s;
        for (char& c : out)
            if (upper && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (!upper && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
}

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset of the character `n` (0-based) of UTF-8 text, or its size when it has fewer.
size_t offset_of_character(const std::string& s, size_t n)
{
    size_t i = 0;
    // Each step passes one lead byte and all of its continuation bytes. For "héllo" and n = 2 the
    // offset goes 0, then 1, then 3, past both bytes of é.
    for (; i < s.size() && n > 0; --n)
        for (++i; i < s.size() && is_continuation_byte(s[i]); ++i) {
        }
    return i;
}

} // namespace

std::string LTrim(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && is_blank(s[i]))
        ++i;
    return s.substr(i);
}

std::string RTrim(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && is_blank(s[n - 1]))
        --n;
    return s.substr(0, n);
}

std::string Trim(const std::string& s) { return LTrim(RTrim(s)); }

std::string UCase(const std::string& s) { return case_mapped(s, true); }
std::string LCase(const std::string& s) { return case_mapped(s, false); }

size_t Len(const std::string& s)
{
    size_t n = 0;
    // "héllo" is 6 bytes long but counts as 5 characters.
    for (char c : s)
        n += !is_continuation_byte(c);
    return n;
}

std::string Mid(const std::string& s, long start, long length)
{
    if (start < 1)
        raise(errInvalidCall);
    // Start is 1-based. Mid("héllo", 2, 2) gives from = 1; the tail "éllo" ends its 2 characters
    // at byte 3, so to = 4 and the result is "él".
    const size_t from = offset_of_character(s, static_cast<size_t>(start - 1));
    if (from >= s.size())
        return "";
    if (length < 0)
        return s.substr(from);
    // The length is counted inside the tail, so it is in characters from start, and a length past
    // the end stops at the tail's end.
    const size_t to = from + offset_of_character(s.substr(from), static_cast<size_t>(length));
    return s.substr(from, to - from);
}

std::string Left(const std::string& s, long n)
{
    if (n < 0)
        raise(errInvalidCall);
    return s.substr(0, offset_of_character(s, static_cast<size_t>(n)));
}

std::string Right(const std::string& s, long n)
{
    if (n < 0)
        raise(errInvalidCall);
    const size_t count = static_cast<size_t>(n), length = Len(s);
    // The last n characters begin at character Len − n counted from the front.
    return count >= length ? s : s.substr(offset_of_character(s, length - count));
}

std::optional<double> to_number(const std::string& s)
{
    size_t first = 0, last = s.size();
    while (first < last && is_space_or_tab(s[first]))
        ++first;
    while (last > first && is_space_or_tab(s[last - 1]))
        --last;
    std::string core = s.substr(first, last - first);
    // This check keeps out the forms strtod would also accept, such as hex, "inf" and "nan".
    if (!is_plain_number(core))
        return std::nullopt;
    return std::strtod(core.c_str(), nullptr);
}

bool equals_number(const std::string& s, double n)
{
    auto v = to_number(s);
    return v && *v == n;
}

int64_t round_half_even(double v)
{
    // 2^63: anything at or beyond it has no 64-bit whole number.
    constexpr double limit = 9223372036854775808.0;
    // NaN and any value outside [-2^63, 2^63) raise overflow before the cast, whose result would
    // otherwise be undefined.
    if (std::isnan(v) || v >= limit || v < -limit)
        raise(errOverflow);
    double whole = std::floor(v);
    double rest = v - whole;
    // A half goes to the even neighbour. 2.5 stays 2 because 2 is even, and 3.5 becomes 4. For
    // -2.5 the floor is -3, which is odd, so it becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<int64_t>(whole);
}

int32_t CLng(double v)
{
    int64_t r = round_half_even(v);
    if (r < INT32_MIN || r > INT32_MAX)
        raise(errOverflow);
    return static_cast<int32_t>(r);
}

int16_t CInt(double v)
{
    int64_t r = round_half_even(v);
    if (r < INT16_MIN || r > INT16_MAX)
        raise(errOverflow);
    return static_cast<int16_t>(r);
}

int16_t CInt(const std::string& s)
{
    auto v = to_number(s);
    // Text that is not a plain number is a type mismatch, not an overflow.
    if (!v)
        raise(errTypeMismatch);
    return CInt(*v);
}

std::string format_00(int64_t whole)
{
    // Zero gives ".00" with no leading digit, while 12 gives "12.00" and -3 gives "-3.00".
    if (whole == 0)
        return ".00";
    return std::to_string(whole) + ".00";
}

std::string format_ddmmyy(const LocalTime& t)
{
    std::string sep = date_separator();
    // The order is always day, month, year, each in two digits, whatever order the locale uses: 5
    // March 2024 with "/" gives "05/03/24".
    return two_digits(t.day) + sep + two_digits(t.month) + sep + two_digits(t.year);
}

std::string short_date_text(const LocalTime& t)
{
    SYSTEMTIME st = to_systemtime(t);
    wchar_t buf[128] = {};
    // A count of zero or less means the locale could not format this date, and it is raised as an
    // invalid call.
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, 128) <= 0)
        raise(errInvalidCall);
    return utf8(buf);
}

std::string time_text(const LocalTime& t)
{
    SYSTEMTIME st = to_systemtime(t);
    wchar_t buf[128] = {};
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, 128) <= 0)
        raise(errInvalidCall);
    return utf8(buf);
}

} // namespace rt
