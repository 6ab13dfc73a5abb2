/*
 * Copies one library, built beside the test programs, into the folder under each name in the
 * system library list, and returns those names in list order so that each one's load mark can be
 * looked for.
 */
#include "e2e/planted_libraries.h"
#include <windows.h>
#include <stdexcept>
#include "runtime/filesys.h"
#include "runtime/system.h"
#include "runtime/system_libraries.h"
#include "runtime/unicode.h"

namespace e2e {

std::vector<std::string> plant_system_libraries(const std::string& folder)
{
    // Built beside the test programs.
    const std::wstring library = rt::wide_path(rt::System::exe_folder() + "\\planted_library.dll");
    std::vector<std::string> names;
    for (const wchar_t* name : rt::kSystemLibraries) {
        names.push_back(rt::utf8(name));
        const std::string path = (folder.back() == '\\' ? folder : folder + "\\") + names.back();
        // FALSE overwrites a file already there; a failed copy throws, and the copies made before
        // it stay.
        if (!CopyFileW(library.c_str(), rt::wide_path(path).c_str(), FALSE))
            throw std::runtime_error("cannot plant " + path);
    }
    return names;
}

} // namespace e2e
