#pragma once
// Names in the script of the system's ANSI code page, which Wine takes from LANG: the
// program's text files hold them there, so the tests run again under other languages use them.
#include <string>

namespace testsupport {

// A word in that script: Greek under 1253, Traditional Chinese under 950, Korean under 949,
// with an accented letter under 1252; letters outside ASCII in every case the code page has.
std::string word_in_system_script();
// The text's bytes in the ANSI code page, converted by the system itself.
std::string ansi_bytes(const std::string& utf8);
// Bytes of the ANSI code page as UTF-8, converted by the system itself.
std::string from_ansi_bytes(const std::string& bytes);

} // namespace testsupport
