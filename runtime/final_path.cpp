/*
 * Finds where a path really leads and who a file is, without following a link at the path's last
 * step. find_final_path opens the path, reads its attributes and its final path, then closes the
 * handle. OpenedIdentity keeps its handle open and reads the file id at once; the volume serial is
 * read later and cached. WalkRoot reads the root's final path once and compares each walked folder
 * with that root plus the steps walked. A test-only renaming, stored in one static, rewrites final
 * paths in as_reported and opened paths in as_opened while a ReportedFinalPaths object lives.
 */
#include "runtime/final_path.h"
#include <windows.h>
#include <winternl.h>
#include <algorithm>
#include <utility>
#include "runtime/errors.h"
#include "runtime/filesys.h"

namespace rt {

namespace {

// These errors mean nothing is reachable by that name, so find_final_path returns nothing instead
// of raising.
bool is_missing(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return true;
    default:
        return false;
    }
}

} // namespace

bool FinalPath::is_folder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }

bool FinalPath::is_link() const { return attributes & FILE_ATTRIBUTE_REPARSE_POINT; }

std::optional<FinalPath> find_final_path(const std::string& path)
{
    // A relative path gives nothing, the same as a missing one.
    if (!is_fully_qualified(path))
        return std::nullopt;
    HANDLE h = CreateFileW(wide_path(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (is_missing(GetLastError()))
            return std::nullopt;
        // Any other open failure means something may be there whose final path cannot be read.
        raise(errPathFileAccess);
    }
    // The basic information alone: the full one asks for the volume's serial number, which
    // under Wine is a round trip to its mount manager for every path.
    FILE_BASIC_INFO info{};
    const bool known = GetFileInformationByHandleEx(h, FileBasicInfo, &info, sizeof info);
    std::optional<std::string> final = final_path_of(h);
    // The handle is closed before either result is checked, so a failed query never keeps it open.
    CloseHandle(h);
    if (!known || !final)
        raise(errPathFileAccess);
    return FinalPath{*final, info.FileAttributes};
}

void* open_as_itself(const std::string& path)
{
    if (!is_fully_qualified(path)) {
        // Callers read GetLastError after INVALID_HANDLE_VALUE, so this case sets an error just as
        // a failed CreateFileW would.
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(wide_path(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

namespace {

constexpr int kFileInternalInformation = 6;

std::optional<uint64_t> file_id_of(HANDLE h)
{
    LARGE_INTEGER id{};
    IO_STATUS_BLOCK io{};
    // FileInternalInformation yields the file's 64-bit id on its volume; a failed query leaves the
    // id unknown.
    if (!NT_SUCCESS(NtQueryInformationFile(h, &io, &id, sizeof id, static_cast<FILE_INFORMATION_CLASS>(kFileInternalInformation))))
        return std::nullopt;
    return static_cast<uint64_t>(id.QuadPart);
}

} // namespace

OpenedIdentity::OpenedIdentity(const std::string& path)
{
    // When the open fails, file_ stays empty, known() is false, and the destructor closes nothing.
    HANDLE h = open_as_itself(path);
    if (h == INVALID_HANDLE_VALUE)
        return;
    handle_ = h;
    owned_ = true;
    file_ = file_id_of(h);
}

// Not owned: the destructor leaves this handle to the caller.
OpenedIdentity::OpenedIdentity(void* handle) : handle_(handle), file_(handle ? file_id_of(handle) : std::nullopt) {}

OpenedIdentity::~OpenedIdentity()
{
    if (owned_)
        CloseHandle(handle_);
}

std::optional<uint32_t> OpenedIdentity::volume() const
{
    // The outer optional records whether the volume was already asked for. The inner one holds the
    // answer, so a failed query is not repeated either.
    if (!volume_) {
        BY_HANDLE_FILE_INFORMATION info{};
        volume_ = GetFileInformationByHandle(handle_, &info) ? std::optional<uint32_t>(info.dwVolumeSerialNumber)
                                                             : std::nullopt;
    }
    return *volume_;
}

std::optional<FileIdentity> OpenedIdentity::identity() const
{
    if (!file_ || !volume())
        return std::nullopt;
    return FileIdentity{*volume(), *file_};
}

bool OpenedIdentity::is(const OpenedIdentity& other) const
{
    // File ids are compared first, so the costly volume query runs only when the ids match. Both
    // volumes must be known and equal.
    return file_ && other.file_ && *file_ == *other.file_ && volume() && volume() == other.volume();
}

void IdentitySet::add(const std::string& path)
{
    // paths_ holds every path ever added, including ones that could not be opened, so the same
    // text is never opened twice.
    if (std::find(paths_.begin(), paths_.end(), path) != paths_.end())
        return;
    paths_.push_back(path);
    // The shared pointer keeps the handle open for as long as the set holds it.
    auto item = std::make_shared<const OpenedIdentity>(path);
    if (item->known())
        items_.emplace_back(std::move(item), path);
}

std::optional<std::string> IdentitySet::match(const OpenedIdentity& item) const
{
    // The first matching item in the order added wins.
    for (const auto& [known, path] : items_)
        if (item.is(*known))
            return path;
    return std::nullopt;
}

std::optional<FileIdentity> identity_at(const std::string& path) { return OpenedIdentity(path).identity(); }

namespace {

// The rest of `path` after `prefix` (a whole number of steps, case ignored), "" for the
// prefix itself; nothing when the path does not begin with it.
std::optional<std::string> after_prefix(const std::string& path, const std::string& prefix)
{
    const std::string head = without_trailing_backslash(prefix);
    if (path.size() < head.size() || !same_final_path(path.substr(0, head.size()), head))
        return std::nullopt;
    // Example: for prefix "C:\a\", head is "C:\a". The path "C:\a\b" passes the check at
    // head.size() and gives "b", while "C:\ab" fails it. A head that still ends in "\" already
    // ends at a step boundary.
    if (path.size() == head.size() || head.back() == '\\')
        return path.substr(head.size());
    if (path[head.size()] != '\\')
        return std::nullopt;
    return path.substr(head.size() + 1);
}

struct Renaming {
    std::string named;
    std::optional<std::string> reported;
};
// Set by a test only: no file of the program sets it.
std::optional<Renaming>& renaming()
{
    // One static renaming for the whole process, so only one can be in force at a time.
    static std::optional<Renaming> current;
    return current;
}

} // namespace

// final_path turns every failure into nothing, so an unreadable root makes expected_final_path
// always return nothing.
WalkRoot::WalkRoot(std::string root) : root_(std::move(root)), final_root_(final_path(root_)) {}

bool WalkRoot::holds_path(const std::string& walked) const { return walked.compare(0, root_.size(), root_) == 0; }

std::optional<std::string> WalkRoot::expected_final_path(const std::string& walked) const
{
    if (!final_root_ || !holds_path(walked))
        return std::nullopt;
    std::string steps = walked.substr(root_.size());
    // Example: root "C:\r\" and walked "C:\r\x\y\" leave "x\y\", trimmed to "x\y" before it is
    // joined to the final root.
    while (!steps.empty() && steps.back() == '\\')
        steps.pop_back();
    return joined_path(*final_root_, steps);
}

bool WalkRoot::is_where_expected(const std::string& walked, const std::string& final) const
{
    const std::optional<std::string> expected = expected_final_path(walked);
    return expected && same_final_path(final, *expected);
}

ReportedFinalPaths::ReportedFinalPaths(std::string named, std::optional<std::string> reported)
{
    // Both prefixes lose a trailing "\" so that after_prefix splits at a step boundary.
    if (reported)
        reported = without_trailing_backslash(*reported);
    renaming() = Renaming{without_trailing_backslash(named), std::move(reported)};
}

ReportedFinalPaths::~ReportedFinalPaths() { renaming().reset(); }

std::optional<std::string> as_reported(std::string final)
{
    const std::optional<Renaming>& r = renaming();
    const std::optional<std::string> rest = r ? after_prefix(final, r->named) : std::nullopt;
    if (!rest)
        return final;
    // A final path under `named` with no reported form cannot be read at all.
    if (!r->reported)
        return std::nullopt;
    return joined_path(*r->reported, *rest);
}

std::string as_opened(std::string path)
{
    const std::optional<Renaming>& r = renaming();
    const std::optional<std::string> rest = r && r->reported ? after_prefix(path, *r->reported) : std::nullopt;
    if (!rest)
        return path;
    std::string opened = joined_path(r->named, *rest);
    // A walked folder path that ends in "\" keeps it after the rewrite.
    if (path.back() == '\\' && opened.back() != '\\')
        opened += '\\';
    return opened;
}

std::optional<std::string> final_path(const std::string& path)
{
    try {
        // Raised errors are swallowed along with missing paths, so every failure gives nothing.
        if (auto found = find_final_path(path))
            return found->path;
    } catch (const RuntimeError&) {
    }
    return std::nullopt;
}

} // namespace rt
