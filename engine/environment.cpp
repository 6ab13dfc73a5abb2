/*
 * Finds the two values that resolve the location prefixes, reads the command interpreter's dump
 * line by line, and builds the batch line that writes the system information into that dump.
 */
#include "engine/environment.h"
#include <windows.h>
#include "common/clean_rule.h"
#include "common/file_io.h"
#include "runtime/filesys.h"
#include "runtime/services.h"
#include "runtime/system_places.h"
#include "runtime/text.h"
#include "runtime/textfile.h"

namespace pellmaris {

EnvironmentValues environment_values(const std::string& program_folder, const std::string& system_drive)
{
    const CleanRule rule(program_folder);
    // A missing USERPROFILE is judged as an empty text.
    const std::string profile = rt::environment_variable("USERPROFILE").value_or("");
    EnvironmentValues values;
    // The system drive passes as a drive alone, such as "C:", or as a path the rule accepts as a
    // profile; otherwise it stays empty.
    if (rt::is_drive_alone(system_drive) || rule.may_be_profile(system_drive))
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
