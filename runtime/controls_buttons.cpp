// Buttons and text: CheckBox, OptionButton, CommandButton, TextBox.
#include <algorithm>
#include "runtime/errors.h"
#include "runtime/forms.h"
#include "runtime/forms_internal.h"

namespace rt {

namespace {

void set_text(HWND hwnd, const std::string& text)
{
    if (hwnd)
        SetWindowTextW(hwnd, wide_text(text).c_str());
}

std::string window_text(HWND hwnd)
{
    int n = GetWindowTextLengthW(hwnd);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(n, 0)));
    return utf8_text(s);
}

bool clicked(WPARAM wp) { return HIWORD(wp) == BN_CLICKED; }

} // namespace

// ---- CheckBox ----

void CheckBox::create_window(HWND parent)
{
    // BS_CHECKBOX is not an automatic style, so the button never ticks itself: value_ is the only
    // source of the state, and it is sent as 0, 1 or 2, which are BST_UNCHECKED, BST_CHECKED and
    // BST_INDETERMINATE.
    create_child(parent, "BUTTON", caption_.c_str(), BS_CHECKBOX | WS_TABSTOP);
    SendMessageW(hwnd_, BM_SETCHECK, value_, 0);
}

void CheckBox::reset()
{
    // fore_set_ goes back to false, so control_color leaves the text in the system colour until
    // ForeColor is set again.
    Control::reset();
    caption_.clear();
    value_ = 0;
    fore_ = GetSysColor(COLOR_BTNTEXT);
    fore_set_ = false;
}

std::string CheckBox::Caption() { touch(); return caption_; }

void CheckBox::Caption(const std::string& c)
{
    touch();
    caption_ = c;
    set_text(hwnd_, c);
}

int CheckBox::Value() { touch(); return value_; }

void CheckBox::Value(int v)
{
    touch();
    // Only 0, 1 and 2 are valid. An unchanged value returns before on_click; a real change is
    // passed to on_click through raise_from_code.
    if (v < 0 || v > 2)
        raise(errInvalidProperty);
    if (v == value_)
        return;
    value_ = v;
    if (hwnd_)
        SendMessageW(hwnd_, BM_SETCHECK, value_, 0);
    raise_from_code(on_click);
}

COLORREF CheckBox::ForeColor() { touch(); return fore_; }

void CheckBox::ForeColor(COLORREF c)
{
    touch();
    fore_ = c;
    fore_set_ = true;
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, TRUE);
}

bool CheckBox::handle_command(WPARAM wp, LPARAM)
{
    if (!clicked(wp))
        return false;
    // A user click toggles between 0 and 1 only: from 2 (grayed) it goes to 1, because 2 is not 1.
    value_ = value_ == 1 ? 0 : 1;
    SendMessageW(hwnd_, BM_SETCHECK, value_, 0);
    raise_event(on_click);
    return true;
}

HBRUSH CheckBox::control_color(HDC dc)
{
    // The text colour changes only once ForeColor has been set; the background always comes from
    // the parent's brush.
    if (fore_set_)
        SetTextColor(dc, fore_);
    return Parent().background_brush(dc);
}

// ---- OptionButton ----

void OptionButton::create_window(HWND parent)
{
    create_child(parent, "BUTTON", caption_.c_str(), BS_RADIOBUTTON | WS_TABSTOP);
    SendMessageW(hwnd_, BM_SETCHECK, value_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void OptionButton::reset()
{
    Control::reset();
    caption_.clear();
    value_ = false;
}

std::string OptionButton::Caption() { touch(); return caption_; }

void OptionButton::Caption(const std::string& c)
{
    touch();
    caption_ = c;
    set_text(hwnd_, c);
}

bool OptionButton::Value() { touch(); return value_; }

// Stores and shows the state without raising anything. Value uses it to clear the siblings, so
// their handlers do not run.
void OptionButton::set_checked(bool v)
{
    value_ = v;
    if (hwnd_)
        SendMessageW(hwnd_, BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
}

void OptionButton::Value(bool v)
{
    touch();
    if (v == value_)
        return;
    // Clearing an option touches no sibling and raises no click. Choosing one first clears every
    // other OptionButton that has the same Container, and only then raises on_click.
    if (v) {
        // One option of a container (or of the window) at a time.
        for (Control* c : Parent().controls_of("OptionButton"))
            if (c != this && c->Container() == Container())
                static_cast<OptionButton*>(c)->set_checked(false);
    }
    set_checked(v);
    if (v)
        raise_from_code(on_click);
}

HBRUSH OptionButton::control_color(HDC dc) { return Parent().background_brush(dc); }

// The button window tells of a click when it gets the focus unchosen: the focus alone
// chooses nothing.
void OptionButton::take_focus()
{
    focusing_ = true;
    Control::take_focus();
    focusing_ = false;
}

bool OptionButton::handle_command(WPARAM wp, LPARAM)
{
    // A notice that arrives while take_focus runs is dropped. A click on the chosen option raises
    // only on_click; a click on an unchosen one goes through Value(true), so the siblings are
    // cleared before the click is raised.
    if (!clicked(wp) || focusing_)
        return false;
    if (value_)
        raise_event(on_click);
    else
        raise_event([this] { Value(true); });
    return true;
}

// ---- CommandButton ----

void CommandButton::create_window(HWND parent)
{
    // The default style is fixed at creation; Default(d) later swaps it with BM_SETSTYLE, and TRUE
    // asks the button to redraw.
    create_child(parent, "BUTTON", caption_.c_str(), (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP);
}

void CommandButton::reset()
{
    Control::reset();
    caption_.clear();
    default_ = false;
    cancel_ = false;
}

std::string CommandButton::Caption() { touch(); return caption_; }

void CommandButton::Caption(const std::string& c)
{
    touch();
    caption_ = c;
    set_text(hwnd_, c);
}

bool CommandButton::Default() { touch(); return default_; }

void CommandButton::Default(bool d)
{
    touch();
    default_ = d;
    if (hwnd_)
        SendMessageW(hwnd_, BM_SETSTYLE, d ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

bool CommandButton::Cancel() { touch(); return cancel_; }
// Only stored: no window style follows from it.
void CommandButton::Cancel(bool c) { touch(); cancel_ = c; }

bool CommandButton::handle_command(WPARAM wp, LPARAM)
{
    if (!clicked(wp))
        return false;
    raise_event(on_click);
    return true;
}

// ---- TextBox ----

void TextBox::create_window(HWND parent)
{
    DWORD style = WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT;
    if (multi_line_)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
    if (password_char_)
        style |= ES_PASSWORD;
    if (locked_)
        style |= ES_READONLY;
    // setting_text_ is held through creation and the password character, so any EN_CHANGE they
    // cause is not read back as typing.
    setting_text_ = true;
    create_child(parent, "EDIT", text_.c_str(), style, WS_EX_CLIENTEDGE);
    if (password_char_)
        SendMessageW(hwnd_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(password_char_), 0);
    setting_text_ = false;
}

void TextBox::reset()
{
    Control::reset();
    text_.clear();
    password_char_ = 0;
    locked_ = false;
    multi_line_ = false;
    setting_text_ = false;
}

std::string TextBox::Text() { touch(); return text_; }

void TextBox::Text(const std::string& t)
{
    touch();
    // The same text raises nothing. A change is written with setting_text_ held, so handle_command
    // skips the echo, and on_change is raised once, here.
    if (t == text_)
        return;
    text_ = t;
    if (hwnd_) {
        setting_text_ = true;
        set_text(hwnd_, t);
        setting_text_ = false;
    }
    raise_from_code(on_change);
}

void TextBox::KeyButtons(CommandButton* enter, CommandButton* escape)
{
    // Only the pointers are kept; nothing here deletes them.
    enter_button_ = enter;
    escape_button_ = escape;
}

char TextBox::PasswordChar() { touch(); return password_char_; }

void TextBox::PasswordChar(char c)
{
    touch();
    password_char_ = c;
    if (hwnd_) {
        SendMessageW(hwnd_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(c), 0);
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

bool TextBox::Locked() { touch(); return locked_; }

void TextBox::Locked(bool l)
{
    touch();
    locked_ = l;
    if (hwnd_)
        SendMessageW(hwnd_, EM_SETREADONLY, l, 0);
}

bool TextBox::MultiLine() { touch(); return multi_line_; }
// Only create_window reads this, so a change shows only when the window is created again.
void TextBox::MultiLine(bool m) { touch(); multi_line_ = m; }

void TextBox::SetFocus()
{
    touch();
    if (hwnd_)
        ::SetFocus(hwnd_);
}

bool TextBox::handle_command(WPARAM wp, LPARAM)
{
    if (HIWORD(wp) != EN_CHANGE)
        return false;
    // The control's own writes still count as handled; only typing refreshes text_ from the window
    // and raises on_change.
    if (setting_text_)
        return true;
    text_ = window_text(hwnd_);
    raise_event(on_change);
    return true;
}

} // namespace rt
