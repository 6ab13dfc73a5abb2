/*
 * Starts the real program in a given folder with a chosen environment, finds its visible top-level
 * windows by process id and caption, and drives them. Windowless controls get real pointer input
 * at their place on the screen, while buttons and list rows get posted mouse messages. The places
 * come from a Layout built in this process on fakes from the staged settings. shows_as_drawn holds
 * the screen's pixels against the model window's own drawing. Any pointer work keeps the target's
 * top-level window topmost for its span through OnTop.
 */
#include "e2e/real_program.h"
#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <stdexcept>
#include "runtime/filesys.h"
#include "runtime/services.h"
#include "runtime/unicode.h"
#include "support/scratch.h"

namespace e2e {

namespace {

// Waited after each pointer move, button press and posted click, and before the screen is read.
constexpr DWORD kSettleMs = 250;   // for the program to take in what the input did

std::wstring wide(const std::string& path) { return rt::wide_path(path); }

// "." and ".." are left out; a folder that cannot be listed yields an empty list, so callers see a
// missing folder as an empty one.
std::vector<std::pair<std::string, DWORD>> entries_of(const std::string& folder)
{
    std::vector<std::pair<std::string, DWORD>> found;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(wide(folder + "\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::string name = rt::utf8(data.cFileName);
        if (name != "." && name != "..")
            found.emplace_back(name, data.dwFileAttributes);
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return found;
}

// Recurses into subfolders, making each destination folder first; existing files are overwritten,
// and the first failed copy throws with earlier copies left in place.
void copy_tree(const std::string& from, const std::string& to)
{
    testsupport::make_dirs(to);
    for (const auto& [name, attributes] : entries_of(from)) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            copy_tree(from + "\\" + name, to + "\\" + name);
        else if (!CopyFileW(wide(from + "\\" + name).c_str(), wide(to + "\\" + name).c_str(), FALSE))
            throw std::runtime_error("cannot copy " + from + "\\" + name);
    }
}

// Compares UTF-16 unit by unit through towlower, so "listbox" matches "ListBox"; names of
// different lengths never match.
bool same_name(const std::wstring& a, const std::string& b)
{
    const std::wstring w = rt::utf16(b);
    if (a.size() != w.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(w[i]))
            return false;
    return true;
}

std::wstring class_of(HWND window)
{
    // A class name longer than 63 characters is cut short; a failed call leaves it empty.
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

// The pointer to a point of the screen, as the mouse moves it.
void move_pointer(POINT screen)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute input spans 0 to 65535 across the primary screen, and the division rounds up: x 1
    // on a screen 1920 wide gives 35, not 34; point_at then checks where the pointer actually
    // landed.
    input.mi.dx = (screen.x * 65536 + width - 1) / width;
    input.mi.dy = (screen.y * 65536 + height - 1) / height;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void press_left_button()
{
    // Both events go in one SendInput call with no move flag, so they act wherever the pointer
    // already is.
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof inputs[0]);
}

// The window's top-level window stays above every other (other tests' windows may share the
// screen) while the pointer is at work.
class OnTop {
public:
    // Raises the root window without activating it, then asks for it to be the foreground window.
    explicit OnTop(HWND window) : top_(GetAncestor(window, GA_ROOT))
    {
        SetWindowPos(top_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetForegroundWindow(top_);
    }
    // Drops the topmost place when the pointer work's scope ends.
    ~OnTop() { SetWindowPos(top_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }
    OnTop(const OnTop&) = delete;
    OnTop& operator=(const OnTop&) = delete;

private:
    HWND top_;
};

// The pointer moves to the point; false when it does not get there or the window is not
// the one under it. It comes from a pixel beside the point each time: a pointer that is
// already there makes no move, and a program that was busy may have taken a stale position
// for its last one (under Wine, the move of a window appearing under the pointer).
bool point_at(HWND window, POINT client_point)
{
    // Tries up to five times; success needs the pointer exactly on the point and the window found
    // there to be this very window, so a child window over the point fails it.
    POINT screen = client_point;
    ClientToScreen(window, &screen);
    for (int attempt = 0; attempt < 5; ++attempt) {
        move_pointer(POINT{screen.x + 1, screen.y + 1});
        Sleep(kSettleMs / 5);
        move_pointer(screen);
        Sleep(kSettleMs);
        POINT at{};
        GetCursorPos(&at);
        if (at.x == screen.x && at.y == screen.y && WindowFromPoint(screen) == window)
            return true;
    }
    return false;
}

// The button going down and up at the point, posted to the control's own window: no other
// window on the shared screen can take it.
bool post_click(HWND window, POINT client_point)
{
    // The down message carries MK_LBUTTON and the up message carries none; true means only that
    // both were queued, not that the control handled them.
    const LPARAM at = MAKELPARAM(client_point.x, client_point.y);
    const bool posted = PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at) && PostMessageW(window, WM_LBUTTONUP, 0, at);
    Sleep(kSettleMs);
    return posted;
}

// A picture of width x height pixels, 32 bits each, and a memory DC that draws into it.
class Pixels {
public:
    // A 32-bit DIB section selected into a memory DC; bits_ points into the section's memory,
    // which drawing into dc_ fills.
    Pixels(LONG width, LONG height) : dc_(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;   // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        // width times height pixels, the count values() copies.
        count_ = static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    ~Pixels()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    HDC dc() const { return dc_; }
    // GdiFlush lets pending drawing reach the bits before they are copied, and the top byte is
    // cleared so that only colour is compared.
    std::vector<uint32_t> values() const
    {
        GdiFlush();
        std::vector<uint32_t> out(bits_, bits_ + count_);
        for (uint32_t& pixel : out)
            pixel &= 0xFFFFFF;
        return out;
    }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
    size_t count_ = 0;
};

} // namespace

// Copies the whole stage but returns only its top-level names, files and folders alike, which is
// what a drive-root teardown removes.
std::vector<std::string> copy_stage(const std::string& folder)
{
    const std::string stage = testsupport::stage_folder();
    copy_tree(stage, folder);
    std::vector<std::string> names;
    for (const auto& entry : entries_of(stage))
        names.push_back(entry.first);
    return names;
}

// Recurses with backslash-joined relative names. Folders are not listed themselves, so an empty
// folder adds nothing and an empty result can still leave subfolders behind.
std::vector<std::pair<std::string, std::string>> files_below(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [name, attributes] : entries_of(folder)) {
        const std::string path = folder + "\\" + name;
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            files.emplace_back(name, testsupport::read_bytes(path));
            continue;
        }
        for (auto& [below, bytes] : files_below(path))
            files.emplace_back(name + "\\" + below, std::move(bytes));
    }
    return files;
}

// Argument zero is the quoted exe path, and the folder is the working folder. A failed
// CreateProcessW returns with process_ still null, so started() is false; the thread handle is
// closed at once.
RealProgram::RealProgram(const std::string& folder, const Variables& variables)
{
    const std::wstring exe = wide(folder + "\\Pellmaris.exe");
    std::wstring command_line = L"\"" + rt::utf16(folder + "\\Pellmaris.exe") + L"\"";
    std::wstring environment = rt::environment_block(variables);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Without a console of this test's: the batch files it starts get their own, hidden.
    if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT | DETACHED_PROCESS,
                        environment.data(), rt::utf16(folder).c_str(), &si, &pi))
        return;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    id_ = pi.dwProcessId;
}

// Kills a program that still runs before its process handle is closed.
RealProgram::~RealProgram()
{
    kill();
    if (process_)
        CloseHandle(process_);
}

// A zero wait that times out means the process is alive; a program that never started counts as
// not running.
bool RealProgram::running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// A program that never started counts as exited.
bool RealProgram::wait_for_exit(DWORD ms) const { return !process_ || WaitForSingleObject(process_, ms) == WAIT_OBJECT_0; }

// Ends it with exit code 1 and waits up to ten seconds for it to go; does nothing when it is not
// running.
void RealProgram::kill()
{
    if (!running())
        return;
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 10000);
}

// EnumWindows walks the top-level windows; the callback keeps the visible ones owned by this
// process id, receiving the stack struct through its LPARAM.
std::vector<HWND> RealProgram::windows() const
{
    struct Search {
        DWORD id;
        std::vector<HWND> found;
    } search{id_, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->id && IsWindowVisible(window))
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Rescans every 50 ms through wait_until. Dialog-class windows are skipped, a caption must match
// exactly or, with `prefix`, start with `caption`, and the last match in enumeration order wins.
HWND RealProgram::wait_for_window(const std::string& caption, DWORD ms, bool prefix) const
{
    HWND found = nullptr;
    wait_until(
        [&] {
            for (HWND window : windows()) {
                if (class_of(window) == L"#32770")
                    continue;   // a message box is no window of the program's own
                const std::string text = text_of(window);
                if (text == caption || (prefix && text.rfind(caption, 0) == 0))
                    found = window;
            }
            return found != nullptr;
        },
        ms);
    return found;
}

// A dialog-class window with a direct child whose text is exactly `text`.
HWND RealProgram::wait_for_message_box(const std::string& text, DWORD ms) const
{
    HWND found = nullptr;
    wait_until(
        [&] {
            for (HWND window : windows())
                if (class_of(window) == L"#32770" && child_with_text(window, text))
                    found = window;
            return found != nullptr;
        },
        ms);
    return found;
}

// Each window appears as "[caption] "; a dialog also gets " | text" for each of its Static
// children.
std::string RealProgram::visible_windows() const
{
    std::string captions;
    for (HWND window : windows()) {
        captions += "[" + text_of(window);
        if (class_of(window) == L"#32770")   // a message box: its text too
            for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                if (class_of(child) == L"Static")
                    captions += " | " + text_of(child);
        captions += "] ";
    }
    return captions;
}

// Copy failures are ignored. fakes_ is declared before app_, so it is built before
// make_fake_system receives it and destroyed after app_; that order must stay.
Layout::Layout(const std::string& folder)
{
    testsupport::make_dirs(folder);
    for (const char* name : {"settings.ini", "pmdb.lst", "info.ini"})
        CopyFileW(wide(testsupport::stage_folder() + "\\" + name).c_str(), wide(folder + "\\" + name).c_str(), FALSE);
    app_ = std::make_unique<pellmaris::Program>(testsupport::make_fake_system(folder, fakes_));
}

// Loading the parent form lays the control out first; the middle is the integer average, so a rect
// from 10 to 31 gives 20.
POINT middle_of(rt::Control& model)
{
    model.Parent().Load();
    const RECT r = model.pixel_rect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool hover(HWND window, POINT client_point)
{
    OnTop on_top(window);
    return point_at(window, client_point);
}

// The button is pressed only once the pointer is verified on the point; true does not mean the
// program acted on the click.
bool click(HWND window, POINT client_point)
{
    OnTop on_top(window);
    if (!point_at(window, client_point))
        return false;
    press_left_button();
    Sleep(kSettleMs);
    return true;
}

// No pointer move: the middle of the child's client area, through post_click.
bool click(HWND child)
{
    RECT r{};
    GetClientRect(child, &r);
    return post_click(child, POINT{r.right / 2, r.bottom / 2});
}

// Each buffer holds the text length plus the terminator, then shrinks to the count LB_GETTEXT
// returns.
std::vector<std::string> list_rows(HWND list)
{
    std::vector<std::string> rows;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        std::wstring shown(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
        shown.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(shown.data()))));
        rows.push_back(rt::utf8(shown));
    }
    return rows;
}

// The model's parent window paints its whole client area into a bitmap through WM_PRINTCLIENT, and
// the control's rect is cut out of it as the expectation. The real window's screen pixels at the
// same client place, read after it is raised and has settled, must match exactly; this needs both
// windows laid out alike.
bool shows_as_drawn(HWND window, rt::Control& model)
{
    const RECT place = model.pixel_rect();
    const LONG width = place.right - place.left, height = place.bottom - place.top;
    RECT client{};
    HWND model_window = model.Parent().hWnd();
    GetClientRect(model_window, &client);
    Pixels drawn(client.right, client.bottom);
    SendMessageW(model_window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawn.dc()), PRF_CLIENT);
    Pixels expected(width, height), shown(width, height);
    BitBlt(expected.dc(), 0, 0, width, height, drawn.dc(), place.left, place.top, SRCCOPY);
    OnTop on_top(window);
    Sleep(kSettleMs);
    POINT origin{place.left, place.top};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    BitBlt(shown.dc(), 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    // A control with zero width or height never counts as shown.
    return width > 0 && height > 0 && shown.values() == expected.values();
}

// The first row matching exactly is scrolled to the top and the real top index read back, since a
// list may stop short near its end. Its middle is then (row - top) * height + height / 2: row 7
// under top 5 at height 16 gives y 40. The height of item 0 stands for every row.
bool click_list_row(HWND list, const std::string& text)
{
    const std::vector<std::string> rows = list_rows(list);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto row = static_cast<LRESULT>(i);
        if (rows[i] != text)
            continue;
        SendMessageW(list, LB_SETTOPINDEX, row, 0);
        const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
        const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
        RECT client{};
        GetClientRect(list, &client);
        return post_click(list, POINT{client.right / 2, static_cast<LONG>((row - top) * height + height / 2)});
    }
    return false;
}

// Direct children only, walked in z-order; the first exact match is returned.
HWND child_with_text(HWND parent, const std::string& text)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (text_of(child) == text)
            return child;
    return nullptr;
}

// Class names match without regard to case, and the results are sorted by the left edge on the
// screen, so index 0 is the leftmost; the order of equal edges is not fixed.
std::vector<HWND> children_of_class(HWND parent, const std::string& class_name)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (same_name(class_of(child), class_name))
            found.push_back(child);
    std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return found;
}

// The buffer holds the length plus the terminator, then is cut to the count GetWindowTextW copied.
std::string text_of(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return rt::utf8(text);
}

} // namespace e2e
