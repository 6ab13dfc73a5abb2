#include "runtime/system_libraries.h"

namespace rt {

void load_libraries_from_system_folder_only()
{
    // This also governs what the system's own libraries load by name later on (the shell's
    // delay-loaded common controls, the theme library they load in turn).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

FARPROC find_system_procedure(const wchar_t* library, const char* name)
{
    // A later call gets the library the process already holds (it is never freed). The
    // manifest's redirection comes before any search, so the common controls are its
    // version 6.
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? GetProcAddress(module, name) : nullptr;
}

} // namespace rt
