/*
 * Reads the process environment and the system's own folders and names through the wide Windows
 * calls, and hands each back as exact UTF-8. Each function stands alone and shares no state. The
 * buffers grow to the size each call reports. The lists keep each distinct name once, in the order
 * the system gave them, and leave out any name that is empty or cannot be converted.
 */
#include "runtime/system_places.h"
#include <windows.h>
#include <shlobj.h>
#include <userenv.h>
#include <algorithm>
#include "runtime/system_libraries.h"
#include "runtime/unicode.h"

namespace rt {

std::optional<std::string> environment_variable(const std::string& name)
{
    const std::wstring wide_name = utf16(name);
    std::wstring value(256, L'\0');
    for (;;) {
        // A variable that is set but empty also returns 0. Clearing the error first tells that
        // case apart from an unset variable.
        SetLastError(ERROR_SUCCESS);
        DWORD n = GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND)
                return std::nullopt;
            return std::string();
        }
        // When the buffer is too small the call returns the size it needs, terminator included.
        // When the value fits it returns the characters copied, without the terminator. So n <
        // size means the value is in place; otherwise the buffer grows to n and the call is made
        // again.
        if (n < value.size()) {
            value.resize(n);
            return exact_utf8(value);
        }
        value.resize(n);
    }
}

std::string windows_folder()
{
    std::wstring folder(MAX_PATH, L'\0');
    UINT n = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    // A result at or past the buffer's size is the size needed, terminator included. One retry is
    // made at that size; if the result is still too large, "" is returned below.
    if (n >= folder.size()) {
        folder.resize(n);
        n = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (n == 0 || n >= folder.size())
        return "";
    folder.resize(n);
    return exact_utf8(folder).value_or("");
}

std::string profiles_folder()
{
    // Without it a clean would not know the other users' profiles: 53, not "".
    auto* get_profiles_folder =
        system_function<decltype(GetProfilesDirectoryW)>(kUserEnvironmentLibrary, "GetProfilesDirectoryW");
    DWORD size = 0;
    // Called with no buffer, it only reports the size needed in characters, terminator included.
    get_profiles_folder(nullptr, &size);
    if (size == 0)
        return "";
    std::wstring folder(size, L'\0');
    if (!get_profiles_folder(folder.data(), &size))
        return "";
    // The size counts the terminator, so the text is cut at the first null.
    folder.resize(wcsnlen(folder.c_str(), folder.size()));
    return exact_utf8(folder).value_or("");
}

std::vector<std::string> program_files_folders()
{
    std::vector<std::string> folders;
    for (int csidl : {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86}) {
        wchar_t folder[MAX_PATH];
        if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)))
            continue;
        auto text = exact_utf8(folder);
        // Both folders can be the same one, and the find keeps it only once.
        if (text && !text->empty() && std::find(folders.begin(), folders.end(), *text) == folders.end())
            folders.push_back(*text);
    }
    return folders;
}

std::vector<std::string> machine_names()
{
    std::vector<std::string> names;
    for (COMPUTER_NAME_FORMAT format : {ComputerNameNetBIOS, ComputerNameDnsHostname, ComputerNameDnsFullyQualified}) {
        DWORD size = 0;
        // Called with no buffer, it sets size to the characters needed; a format the system cannot
        // give leaves size 0 and is skipped.
        GetComputerNameExW(format, nullptr, &size);
        if (size == 0)
            continue;
        std::wstring name(size, L'\0');
        if (!GetComputerNameExW(format, name.data(), &size))
            continue;
        // After a successful call, size is the length without the terminator.
        name.resize(size);
        auto text = exact_utf8(name);
        if (text && !text->empty() && std::find(names.begin(), names.end(), *text) == names.end())
            names.push_back(*text);
    }
    return names;
}

} // namespace rt
