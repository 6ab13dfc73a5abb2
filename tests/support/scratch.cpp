/*
 * Gives each test its own folder on the scratch drive S:, along with file helpers for it:
 * whole-file reads and writes through wide paths, folder creation and recursive removal.
 * ScratchDir names its folder after the running gtest test plus the process id, clears any
 * leftover tree when it is built and removes the tree when it is destroyed. The other helpers name
 * the stage folder, map scratch paths onto the share and remove the S:\drive-n folder.
 */
#include "support/scratch.h"
#include <windows.h>
#include "runtime/filesys.h"
#include "runtime/unicode.h"
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

ScratchDir::ScratchDir()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test the name falls back to "scratch". Replacing slashes, backslashes and
    // colons keeps a name such as "Suite/Case.Run/0" a single path step, here "Suite_Case.Run_0".
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    // The process id keeps test processes running at the same time apart. Removing first means
    // files left from an earlier run with the same id cannot reach this test.
    path_ = "S:\\" + name + "." + std::to_string(GetCurrentProcessId());
    remove_tree(path_);
    make_dirs(path_);
}

ScratchDir::~ScratchDir() { remove_tree(path_); }

namespace {

std::wstring wide(const std::string& path) { return rt::wide_path(path); }

} // namespace

void write_bytes(const std::string& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    // An empty write skips WriteFile. written stays 0, which matches the size, so it still passes.
    const bool ok = bytes.empty() || WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    if (!ok || written != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

std::string read_bytes(const std::string& path)
{
    // The share flags let the read open a file that another handle still holds open for writing.
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot read " + path);
    std::string out;
    char buf[4096];
    DWORD n = 0;
    // Reads in 4096-byte chunks until ReadFile reports 0 bytes at the end of the file. A failing
    // read ends the loop and returns what was read so far without raising.
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0)
        out.append(buf, n);
    CloseHandle(h);
    return out;
}

void make_dirs(const std::string& path)
{
    // Starting at 3 skips the drive root "S:\". Each prefix that ends before a backslash, and then
    // the whole path, is created in order, so "S:\a\b" makes "S:\a" and then "S:\a\b". Failures
    // for folders that already exist are ignored.
    for (size_t i = 3; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '\\')
            CreateDirectoryW(wide(path.substr(0, i)).c_str(), nullptr);
}

void remove_tree(const std::string& path)
{
    DWORD a = GetFileAttributesW(wide(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES)
        return;
    // Attributes are cleared first, keeping only the directory bit, so read-only or hidden entries
    // can still be deleted.
    SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL | (a & FILE_ATTRIBUTE_DIRECTORY));
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(wide(path).c_str());
        return;
    }
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) {   // a link: remove the link, never its target
        RemoveDirectoryW(wide(path).c_str());
        return;
    }
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(wide(path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // A host name holding "\\" or ".." is no step of a path: the test that made it removes it.
            const std::optional<std::string> n = rt::exact_utf8(fd.cFileName);
            // Entries skipped here stay in the folder, so the RemoveDirectoryW after the loop
            // fails and that folder remains.
            if (n && rt::is_plain_name(*n))
                remove_tree(path + "\\" + *n);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // The folder is removed only after its contents, since a folder that is not empty cannot be
    // removed.
    RemoveDirectoryW(wide(path).c_str());
}

std::string stage_folder()
{
    // The environment variable, when set, takes the place of the default stage folder.
    const char* s = std::getenv("PELLMARIS_STAGE");
    return s ? s : "P:\\stage";
}

bool make_drive_n_not_ready()
{
    const char* folder = "S:\\drive-n";
    // Makes up to 50 tries 100 ms apart, about 5 seconds in all. A try succeeds once the folder is
    // gone, whether removed here or already absent, and then the result reports whether bit 13 (N)
    // is still set among the logical drives.
    for (int tries = 0; tries < 50; ++tries) {
        if (RemoveDirectoryA(folder) || GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES)
            return GetLogicalDrives() & (1u << ('N' - 'A'));
        Sleep(100);
    }
    // The result is false when the folder is still there after every try.
    return false;
}

std::string on_share(const std::string& scratch_path)
{
    // Only paths on S: map onto the share. The three-character "S:\" prefix is replaced by the
    // share root and the rest of the path is kept.
    if (scratch_path.rfind("S:\\", 0) != 0)
        throw std::runtime_error(scratch_path + " is not on the scratch drive");
    return "\\\\pmshare\\scratch\\" + scratch_path.substr(3);
}

} // namespace testsupport
