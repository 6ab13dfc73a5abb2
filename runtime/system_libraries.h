#pragma once
// The libraries the program calls beyond those Windows always takes from the system folder
// (its known DLLs). Windows looks for any other library in the program's own folder first,
// which a copy started from Downloads or a temporary folder shares with whoever can write
// there: these are never imported, but loaded from the system folder on first use.
#include <windows.h>
#include "runtime/errors.h"

namespace rt {

inline constexpr const wchar_t* kCryptographyLibrary = L"bcrypt.dll";
inline constexpr const wchar_t* kCommonControlsLibrary = L"comctl32.dll";
inline constexpr const wchar_t* kUserEnvironmentLibrary = L"userenv.dll";
inline constexpr const wchar_t* kSystemLibraries[] = {kCryptographyLibrary, kCommonControlsLibrary,
                                                      kUserEnvironmentLibrary};

// From now on the process loads every library, and every library a library loads, from the
// system folder only. The first thing the program does.
void load_libraries_from_system_folder_only();

// The function `name` of the library in the system folder, which is loaded on the first call
// and stays; nullptr when either is missing.
FARPROC find_system_procedure(const wchar_t* library, const char* name);

// The same, typed as the function `Function` its header declares
// (`system_function<decltype(BCryptGenRandom)>`), where a call needs it: raises 53 when the
// library or the function is missing.
template <typename Function>
Function* system_function(const wchar_t* library, const char* name)
{
    if (FARPROC found = find_system_procedure(library, name))
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(found));
    raise(errFileNotFound);
}

} // namespace rt
