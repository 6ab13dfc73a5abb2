/*
 * Supplies test text in the script of the system's ANSI code page and converts between UTF-8 and
 * that code page. Both conversions go through one helper that passes UTF-16 between two system
 * calls, so the tests get the system's own result.
 */
#include "support/system_script.h"
#include <windows.h>

namespace testsupport {

namespace {

// Text from one code page to another through UTF-16, as the system converts it.
std::string converted(const std::string& text, UINT from, UINT to)
{
    // Each direction is asked twice: first with no buffer, to get the length, then to fill a
    // buffer of exactly that length. A failed call returns zero, and so does an empty input, which
    // leaves the result empty.
    const int n16 = MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n16), L'\0');
    MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), wide.data(), n16);
    const int n = WideCharToMultiByte(to, 0, wide.data(), n16, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(to, 0, wide.data(), n16, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace

std::string word_in_system_script()
{
    switch (GetACP()) {
    case 1253: return "\xce\xb1\xcf\x81\xcf\x87\xce\xb5\xce\xaf\xce\xb1";   // Greek "files"
    case 950: return "\xe8\xb3\x87\xe6\x96\x99\xe5\xa4\xbe";                // Chinese "folder"
    case 949: return "\xed\x8f\xb4\xeb\x8d\x94";                            // Korean "folder"
    case 932: return "\xe3\x83\x95\xe3\x82\xa9\xe3\x83\xab\xe3\x83\x80";    // Japanese "folder"
    case 1251: return "\xd0\xbf\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0";           // Russian "folder"
    default: return "caf\xc3\xa9";
    }
}

std::string ansi_bytes(const std::string& utf8) { return converted(utf8, CP_UTF8, CP_ACP); }

std::string from_ansi_bytes(const std::string& bytes) { return converted(bytes, CP_ACP, CP_UTF8); }

} // namespace testsupport
