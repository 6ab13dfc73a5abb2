#include "engine/environment.h"
#include <windows.h>
#include <cctype>
#include "common/clean_rule.h"
#include "common/file_io.h"
#include "runtime/services.h"
#include "runtime/system_places.h"
#include "runtime/text.h"
#include "runtime/textfile.h"

namespace pellmaris {

namespace {

// "C:": a drive alone.
bool is_drive(const std::string& value)
{
    return value.size() == 2 && std::isalpha(static_cast<unsigned char>(value[0])) && value[1] == ':';
}

} // namespace

EnvironmentValues environment_values(const std::string& program_folder, const std::string& system_drive)
{
    const CleanRule rule(program_folder);
    const std::string profile = rt::environment_variable("USERPROFILE").value_or("");
    EnvironmentValues values;
    if (is_drive(system_drive) || rule.may_be_profile(system_drive))
        values.home_drive = system_drive;
    if (rule.may_be_profile(profile))
        values.user_profile = profile;
    return values;
}

// The command interpreter writes its dumps in the OEM code page.
std::vector<std::string> read_dump_lines(const std::string& path)
{
    std::vector<std::string> lines;
    try {
        rt::TextFile file(path, rt::TextFile::Input, CP_OEMCP);
        while (!file.eof())
            lines.push_back(file.line_input());
    } catch (const std::exception&) {
        // a missing or damaged dump keeps what was read
    }
    return lines;
}

std::string system_information_command(const std::string& dump_name)
{
    return "\"" + rt::system_folder() + "\\systeminfo.exe\" > \"" + dump_name + "\"";
}

} // namespace pellmaris
