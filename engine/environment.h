#pragma once
// The environment values the locations take, and the start-up dump of the system information.
#include <string>
#include <vector>

namespace pellmaris {

// The two values that resolve the "H " and "U " location prefixes.
struct EnvironmentValues {
    std::string home_drive;
    std::string user_profile;
};

// The "H " entries name the system's own folders (its temporary folder, its logs, the error
// reports under ProgramData): their root is the system drive (`system_drive`, the drive of
// the system's Windows folder), never HOMEDRIVE, which may name any drive (in a company often
// a share others can write). The profile is USERPROFILE of the program's own process, never
// a line of the start-up dump, where a value holding a line break could put a line of its own
// choosing. A value that is empty, not fully qualified (the system drive may also be a drive
// alone, "C:"), or that names a folder the clean rule refuses as a profile comes back "", so
// that every location with its prefix is missing.
EnvironmentValues environment_values(const std::string& program_folder, const std::string& system_drive);

// The command interpreter writes its redirected output in the OEM code page: the dump reader
// converts from it.

// The lines of a dump, converted to ANSI; a missing or unreadable dump gives none.
std::vector<std::string> read_dump_lines(const std::string& path);

// The system-information batch's line: the system folder's systeminfo by its full path, quoted,
// into the quoted dump by its bare name (the batch runs in the folder that holds it, so the
// folder's name never stands in it, where the interpreter would expand "%" and "!" and read
// "&" or "^"). Raises 53 when the system names no system folder.
std::string system_information_command(const std::string& dump_name);

} // namespace pellmaris
