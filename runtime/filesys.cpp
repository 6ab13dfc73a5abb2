/*
 * Wraps the Windows file API in UTF-8 paths. Before each call, wide_path turns a path into an
 * absolute wide path beginning "\\?\", with "." and ".." resolved here. Listings go through
 * for_each_entry, where a missing folder or an impossible name gives an empty result. Look-ups,
 * attribute changes and deletions raise the runtime's error numbers instead. Attributes reach
 * callers with FILE_ATTRIBUTE_NORMAL removed, and set_attr sends it back for attrNormal. Smaller
 * helpers join and test path text and report on drives by letter.
 */
#include "runtime/filesys.h"
#include "runtime/errors.h"
#include "runtime/final_path.h"
#include "runtime/unicode.h"
#include <windows.h>
#include <cctype>

namespace rt {

namespace {

// Any of these bits bars an entry unless the mask allows it; other bits, such as the archive bit,
// never bar one. A hidden file is passed over with mask 0 and kept when the mask holds attrHidden.
constexpr uint32_t kMaskedBits = attrReadOnly | attrHidden | attrSystem | attrDirectory;
// The longest wide path the system accepts behind a "\\?\" prefix.
constexpr std::size_t kMaxWidePath = 32767;

// FILE_ATTRIBUTE_NORMAL (128) only ever stands alone and means "none": report it as 0.
uint32_t program_attributes(DWORD win32)
{
    return win32 & ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
}

bool qualifies(uint32_t attributes, uint32_t mask) { return ((attributes & kMaskedBits) & ~mask) == 0; }

bool has_wildcards(const std::string& path) { return path.find_first_of("*?") != std::string::npos; }

bool ends_with_separator(const std::string& path)
{
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int drive_letter_index(const std::string& drive)
{
    // 'c' and 'C' both give 2; an empty text or a non-letter gives -1.
    char c = drive.empty() ? '\0' : drive[0];
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

// Only "X:\" counts. "C:" alone and drive-relative "C:foo" fail here, so wide_path sends them
// through full_path_of.
bool is_drive_path(const std::string& p) { return p.size() >= 3 && drive_letter_index(p) >= 0 && p[1] == ':' && p[2] == '\\'; }

// The steps after the root with "." dropped and ".." going up (never above the root).
std::string resolved_steps(const std::string& rest)
{
    std::vector<std::string> steps;
    std::size_t start = 0;
    // The loop runs one step past the last separator. Empty steps from doubled or trailing
    // separators are dropped, so "a\.\b\..\\c\" gives "a\c" and "..\x" gives "x".
    while (start <= rest.size()) {
        std::size_t end = rest.find('\\', start);
        if (end == std::string::npos)
            end = rest.size();
        std::string step = rest.substr(start, end - start);
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& step : steps)
        out += (out.empty() ? "" : "\\") + step;
    return out;
}

std::string full_path_of(const std::string& path)
{
    if (std::optional<std::string> full = full_path(path))
        return *full;
    utf16(path);   // a text that is no UTF-8 raises as such
    // Any other failure, such as a result that does not fit the buffer, becomes errBadFileNumber.
    raise(errBadFileNumber);
}

std::wstring drive_root(char letter)
{
    // Every caller here checks drive_present first, so the letter is a real one; the root is upper
    // case, as in "C:\".
    return std::wstring{static_cast<wchar_t>(L'A' + drive_letter_index(std::string(1, letter))), L':', L'\\'};
}

std::wstring checked_length(std::wstring wide)
{
    // A longer path raises, which is the same error number full_path_of uses.
    if (wide.size() > kMaxWidePath)
        throw RuntimeError(errBadFileNumber, "The path is longer than the system allows");
    return wide;
}

DirEntry entry_of(const WIN32_FIND_DATAW& fd)
{
    DirEntry e;
    const std::wstring name = fd.cFileName;
    std::optional<std::string> exact = exact_utf8(name);
    // exact_name records whether the wide name converted to UTF-8 exactly; is_usable turns away
    // entries whose name is only an approximation. Folders keep the default length.
    e.exact_name = exact.has_value();
    e.name = exact ? *exact : utf8(name);
    e.attributes = program_attributes(fd.dwFileAttributes);
    if (!(e.attributes & attrDirectory))
        e.length = (static_cast<int64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
    return e;
}

// Calls visit for each qualifying entry until it returns false.
template <typename Visit>
void for_each_entry(const std::string& pattern, uint32_t mask, Visit&& visit)
{
    // A pattern that ends in a separator lists the folder's contents through an added "*".
    // FindExInfoBasic leaves out short names.
    const std::wstring search = wide_path(ends_with_separator(pattern) ? pattern + "*" : pattern);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileExW(search.c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        switch (e) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_NO_MORE_FILES:
        case ERROR_DIRECTORY:      // a file named as a folder (Wine: ERROR_INVALID_NAME)
        case ERROR_INVALID_NAME:   // no such name can exist
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return;   // nothing there: an empty listing, not an error
        default:
            raise(error_from_win32(e));
        }
    }
    // The listing ends when visit returns false or when FindNextFileW fails for any reason; the
    // handle is closed in both cases.
    bool more = true;
    do {
        DirEntry e = entry_of(fd);
        if (qualifies(e.attributes, mask))
            more = visit(e);
    } while (more && FindNextFileW(h, &fd));
    FindClose(h);
}

// Raises the error of a failed look-up of an existing path: 53 for the file, 76 for its folder.
[[noreturn]] void raise_lookup_error()
{
    DWORD e = GetLastError();
    raise(e == ERROR_FILE_NOT_FOUND ? errFileNotFound : error_from_win32(e));
}

// The wide form of a path that may be looked up; nothing for one that cannot exist (too
// long for the system, not UTF-8).
std::optional<std::wstring> lookup_form(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    try {
        return wide_path(path);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

bool attributes_of(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data)
{
    const std::optional<std::wstring> wide = lookup_form(path);
    if (!wide) {
        // A path that cannot be converted leaves this error code behind, so raise_lookup_error
        // reports it as it would a real failed look-up.
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data) != 0;
}

DWORD raw_attributes(const std::string& path)
{
    const std::optional<std::wstring> wide = lookup_form(path);
    if (!wide) {
        // An empty path reports path-not-found; a path that cannot be converted reports one that
        // is too long.
        SetLastError(path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_FILENAME_EXCED_RANGE);
        return INVALID_FILE_ATTRIBUTES;
    }
    return GetFileAttributesW(wide->c_str());
}

} // namespace

std::wstring wide_path(const std::string& given)
{
    if (given.empty())
        return {};
    // Device and "\\?\" paths are passed on as given, with only the length check.
    if (starts_with(given, "\\\\?\\") || starts_with(given, "\\\\.\\"))
        return checked_length(utf16(given));
    std::string path = given;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    path = as_opened(std::move(path));
    const bool trailing = path.back() == '\\';
    std::string root, rest;
    if (is_drive_path(path)) {
        root = "\\\\?\\" + path.substr(0, 3);
        rest = path.substr(3);
    } else if (starts_with(path, "\\\\") && is_fully_qualified(path)) {
        const std::size_t share_end = path.find('\\', path.find('\\', 2) + 1);
        root = "\\\\?\\UNC\\" + path.substr(2, share_end == std::string::npos ? std::string::npos : share_end - 2) + "\\";
        rest = share_end == std::string::npos ? "" : path.substr(share_end + 1);
    } else {
        // Relative and drive-relative paths are resolved against the current folder and come back
        // through as drive or UNC paths, with their trailing separator restored.
        return wide_path(full_path_of(path) + (trailing ? "\\" : ""));
    }
    std::string steps = resolved_steps(rest);
    std::string out = root + steps;
    // A root keeps its own backslash; a trailing one is added back only after steps, so "C:\a\"
    // keeps it.
    if (trailing && !steps.empty())
        out += '\\';
    return checked_length(utf16(out));
}

bool is_plain_name(const std::string& name)
{
    // One name component: not empty, not "." or "..", and free of control characters, DEL,
    // separators and colons, so no drive prefix or stream name gets through.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '\\' || c == '/' || c == ':')
            return false;
    return true;
}

bool is_usable(const DirEntry& entry) { return entry.exact_name && is_plain_name(entry.name); }

std::vector<DirEntry> list_dir(const std::string& pattern, uint32_t mask)
{
    std::vector<DirEntry> entries;
    for_each_entry(pattern, mask, [&](const DirEntry& e) {
        entries.push_back(e);
        return true;
    });
    return entries;
}

std::string dir_first(const std::string& pattern, uint32_t mask)
{
    // Empty when nothing qualifies; the search stops at the first entry that does.
    std::string first;
    for_each_entry(pattern, mask, [&](const DirEntry& e) {
        first = e.name;
        return false;
    });
    return first;
}

std::optional<FileFacts> file_facts(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // Gives nothing instead of raising for an empty, unconvertible or missing path.
    if (path.empty() || !attributes_of(path, data))
        return std::nullopt;
    FileFacts facts;
    facts.attributes = program_attributes(data.dwFileAttributes);
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        facts.length = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return facts;
}

uint32_t get_attr(const std::string& path)
{
    DWORD a = raw_attributes(path);
    if (a == INVALID_FILE_ATTRIBUTES)
        raise_lookup_error();
    return program_attributes(a);
}

void set_attr(const std::string& path, uint32_t attributes)
{
    // attrNormal is sent as FILE_ATTRIBUTE_NORMAL, the reverse of program_attributes.
    DWORD a = attributes == attrNormal ? FILE_ATTRIBUTE_NORMAL : attributes;
    if (path.empty() || !SetFileAttributesW(wide_path(path).c_str(), a))
        raise_lookup_error();
}

int64_t file_len(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !attributes_of(path, data))
        raise_lookup_error();
    // A folder reports 0; a file's length joins the two 32-bit halves.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return 0;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void kill_file(const std::string& path)
{
    // Wildcards are refused: one named file at a time.
    if (path.empty() || has_wildcards(path))
        raise(errBadFileNumber);
    delete_file_at(path, [](uint32_t) { return false; });
}

void remove_dir(const std::string& path)
{
    if (path.empty() || has_wildcards(path))
        raise(errBadFileNumber);
    if (!RemoveDirectoryW(wide_path(path).c_str())) {
        DWORD e = GetLastError();
        // A missing name is reported as a missing path, since the name stands for a folder.
        raise(e == ERROR_FILE_NOT_FOUND ? errPathNotFound : error_from_win32(e));
    }
}

void make_dir(const std::string& path)
{
    if (path.empty() || has_wildcards(path))
        raise(errBadFileNumber);
    if (!CreateDirectoryW(wide_path(path).c_str(), nullptr)) {
        DWORD e = GetLastError();
        // An existing name becomes errPathFileAccess.
        raise(e == ERROR_ALREADY_EXISTS ? errPathFileAccess : error_from_win32(e));
    }
}

void change_drive(const std::string& drive)
{
    // An empty text does nothing. An absent drive raises errDeviceUnavailable and one not ready
    // raises errDiskNotReady; only "X:" is passed, so no folder is named.
    if (drive.empty())
        return;
    if (!drive_present(drive[0]))
        raise(errDeviceUnavailable);
    if (drive_not_ready(drive[0]))
        raise(errDiskNotReady);
    const wchar_t drive_only[] = {drive_root(drive[0])[0], L':', L'\0'};
    if (!SetCurrentDirectoryW(drive_only)) {
        DWORD e = GetLastError();
        raise(e == ERROR_NOT_READY ? errDiskNotReady : errDeviceUnavailable);
    }
}

bool file_exists(const std::string& path)
{
    DWORD a = raw_attributes(path);
    // Folders give false here, while path_exists accepts files and folders alike.
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool path_exists(const std::string& path) { return raw_attributes(path) != INVALID_FILE_ATTRIBUTES; }

void replace_file(const std::string& from, const std::string& to)
{
    // The target is overwritten, and MOVEFILE_WRITE_THROUGH waits until the move has reached the
    // disk.
    if (!MoveFileExW(wide_path(from).c_str(), wide_path(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        raise_last_win32_error();
}

std::string make_temporary_file(const std::string& folder, const std::string& prefix)
{
    std::string base = folder;
    if (!ends_with_separator(base))
        base += '\\';
    // Names are prefix, four hex digits, ".tmp". With seed low bits 0x12AB, attempt 3 gives
    // "12AE.tmp". CREATE_NEW skips taken names rather than overwriting them; any other error
    // raises at once, and 1000 taken names raise errPathFileAccess. The file is left empty and
    // closed.
    const unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        char unique[16];
        wsprintfA(unique, "%04X.tmp", (seed + attempt) & 0xFFFF);
        const std::string path = base + prefix + unique;
        HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return path;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            raise_last_win32_error();
    }
    raise(errPathFileAccess);
}

void delete_file_quietly(const std::string& path)
{
    // A failed delete is ignored.
    if (!path.empty())
        DeleteFileW(wide_path(path).c_str());
}

// "C:" becomes "C:\", the drive's root; any other text is returned unchanged.
std::string folder_path(const std::string& folder) { return is_drive_alone(folder) ? folder + "\\" : folder; }

bool is_drive_alone(const std::string& text)
{
    return text.size() == 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
}

std::string joined_path(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return folder;
    // The separator is added only between a non-empty folder and the name: "C:\" and "x" give
    // "C:\x", and "" and "x" give "x".
    return folder + (folder.empty() || folder.back() == '\\' ? "" : "\\") + name;
}

std::string without_trailing_backslash(const std::string& path)
{
    // The length test keeps a root such as "C:\" whole; "C:\a\" becomes "C:\a".
    if (path.size() > 3 && path.back() == '\\')
        return path.substr(0, path.size() - 1);
    return path;
}

bool is_fully_qualified(const std::string& path)
{
    if (is_drive_path(path))
        return true;
    if (path.size() < 5 || path.compare(0, 2, "\\\\") != 0)
        return false;
    size_t share = path.find('\\', 2);
    // A UNC path needs a non-empty server and a share that does not start with a backslash:
    // "\\s\x" passes, while "\\s\" is too short.
    return share != std::string::npos && share > 2 && share + 1 < path.size() && path[share + 1] != '\\';
}

std::optional<std::string> full_path(const std::string& path)
{
    std::wstring relative;
    try {
        relative = utf16(path);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    std::wstring full(kMaxWidePath + 1, L'\0');
    // Nothing for text that is not UTF-8, for a failure, or for a result that does not fit;
    // whether the path exists is not checked.
    DWORD n = GetFullPathNameW(relative.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0 || n >= full.size())
        return std::nullopt;
    full.resize(n);
    return utf8(full);
}

std::optional<std::string> long_path(const std::string& path)
{
    // The plain form, not the long one: Wine gives a "\\?\" path back as it is, short names and all.
    std::wstring wide;
    try {
        wide = utf16(path);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    std::wstring buffer(kMaxWidePath + 1, L'\0');
    DWORD n = GetLongPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0 || n >= buffer.size())
        return std::nullopt;
    buffer.resize(n);
    // exact_utf8 gives nothing when the long name cannot be carried exactly.
    return exact_utf8(buffer);
}

std::string current_folder()
{
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(n, L'\0');
    // The first call asks for the size, terminator included. If the folder has grown before the
    // second call, n is at least the size and the result is empty.
    n = n ? GetCurrentDirectoryW(n, folder.data()) : 0;
    folder.resize(n < folder.size() ? n : 0);
    return utf8(folder);
}

bool set_current_folder(const std::string& path)
{
    try {
        // Gives false instead of raising for an empty or non-UTF-8 path; no "\\?\" form is used
        // here.
        return !path.empty() && SetCurrentDirectoryW(utf16(path).c_str());
    } catch (const RuntimeError&) {
        return false;
    }
}

bool drive_present(char letter)
{
    const int index = drive_letter_index(std::string(1, letter));
    // Drive A is bit 0 of the mask and C is bit 2.
    return index >= 0 && (GetLogicalDrives() & (1u << index));
}

bool drive_not_ready(char letter)
{
    if (!drive_present(letter))
        return false;
    DWORD serial = 0;
    // True only for a present drive whose volume query fails with ERROR_NOT_READY.
    return !GetVolumeInformationW(drive_root(letter).c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0) &&
           GetLastError() == ERROR_NOT_READY;
}

bool drive_reachable(char letter)
{
    if (!drive_present(letter))
        return false;
    const std::wstring root = drive_root(letter);
    // Either the volume query or the root's attributes is enough.
    return GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) ||
           GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string fixed_drive_label(char letter)
{
    if (!drive_present(letter))
        return "";
    const std::wstring root = drive_root(letter);
    const UINT type = GetDriveTypeW(root.c_str());
    wchar_t label[MAX_PATH + 1] = L"";
    // Only fixed and RAM drives are read; any other drive, and a failed query, give "", the same
    // as a drive without a label.
    if ((type == DRIVE_FIXED || type == DRIVE_RAMDISK) &&
        GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        return utf8(label);
    return "";
}

} // namespace rt
