// The faces the windows' text is drawn in, in the test prefix as scripts/wineprefix.sh makes it
// (and run.sh's): Latin letters in Tahoma, the controls' default MS Sans Serif too, and letters
// Tahoma lacks in the CJK font it links to, each its own glyph.
#include <windows.h>
#include <gtest/gtest.h>
#include <vector>
#include "runtime/forms.h"
#include "runtime/unicode.h"
#include "support/fakes.h"
#include "support/scratch.h"

namespace {

class FontForm : public rt::Form {
public:
    explicit FontForm(rt::System& sys) : rt::Form(sys, "FontForm") {}
    rt::ListBox Default{*this, "Default"};   // the controls' own font
    rt::ListBox Themed{*this, "Themed"};
};

// The font a window draws with, selected into a memory DC with a white bitmap of 32 x 32.
class Drawing {
public:
    explicit Drawing(HFONT font) : dc_(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof info.bmiHeader, 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        SelectObject(dc_, bitmap_);
        SelectObject(dc_, font);
    }
    ~Drawing()
    {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    std::string family()
    {
        std::vector<char> buffer(GetOutlineTextMetricsW(dc_, 0, nullptr));
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        if (buffer.empty() || !GetOutlineTextMetricsW(dc_, static_cast<UINT>(buffer.size()), metrics))
            return "(no outline font)";
        return rt::utf8(reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<size_t>(metrics->otmpFamilyName)));
    }
    std::vector<int> widths(const wchar_t* text)
    {
        std::vector<int> out;
        for (const wchar_t* c = text; *c; ++c) {
            SIZE size{};
            GetTextExtentPoint32W(dc_, c, 1, &size);
            out.push_back(size.cx);
        }
        return out;
    }
    std::vector<uint32_t> pixels(const wchar_t* letter)
    {
        RECT all{0, 0, 32, 32};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOutW(dc_, 2, 2, letter, lstrlenW(letter));
        GdiFlush();
        return std::vector<uint32_t>(bits_, bits_ + 32 * 32);
    }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
};

HFONT font_of(rt::Control& control) { return reinterpret_cast<HFONT>(SendMessageW(control.window_handle(), WM_GETFONT, 0, 0)); }

} // namespace

TEST(TextFonts, LatinLettersAreTahomasAndCjkLettersTheirOwnGlyphs)
{
    testsupport::ScratchDir dir;
    testsupport::Fakes fakes;
    auto sys = testsupport::make_fake_system(dir.path(), fakes);
    FontForm form(*sys);
    form.Themed.Font("Tahoma", 8);
    form.Load();
    LOGFONTW asked{};   // as the themed list asks for its Tahoma
    GetObjectW(font_of(form.Themed), sizeof asked, &asked);
    HFONT tahoma = CreateFontIndirectW(&asked);
    Drawing reference(tahoma);
    const wchar_t* latin = L"Pellmaris FULL CLEAN 0123";
    for (rt::ListBox* list : {&form.Themed, &form.Default}) {
        Drawing drawing(font_of(*list));
        EXPECT_EQ(drawing.family(), "Tahoma") << list->Name();
        EXPECT_EQ(drawing.widths(latin), reference.widths(latin)) << list->Name();
        const auto sun = drawing.pixels(L"\u65e5"), root = drawing.pixels(L"\u672c");
        const auto missing = drawing.pixels(L"\uffff");   // no letter: a box
        EXPECT_NE(sun, root) << list->Name();
        EXPECT_NE(sun, missing) << list->Name();
        EXPECT_NE(root, missing) << list->Name();
    }
    DeleteObject(tahoma);
}
