// Shows each window of the resource script on the test display, checks that its font has a
// glyph for every character of its Japanese texts (without one Wine draws boxes), and writes a
// screenshot of each into screenshots\ beside the test for a person to look at.
#include "tests/resources/resource_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace qx::test;

// Opens the resource dialogs on the real display and records what they look like. ShowAndPaint
// makes a window visible and draws it, ExpectJapaneseRenderable asks MissingGlyphs about the
// non-ASCII texts, and Shoot saves the client area through CaptureClient. Painting has to come
// first, because the capture copies pixels from the window's own device context. Glyph failures
// are non-fatal expectations, so the screenshot is still attempted after one.
bool HasNonAscii(const std::wstring& text)
{
    for (wchar_t c : text) {
        if (c > 0x7F) {
            return true;
        }
    }
    return false;
}

// Characters of text that the window's font lacks.
std::wstring MissingGlyphs(HWND window, HFONT font, const std::wstring& text)
{
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    // The flag makes a character without a glyph come back as 0xFFFF; without it the font's
    // default glyph would be returned and the gap would go unseen. There is one index per wchar_t,
    // so glyphs[i] belongs to text[i].
    DWORD done = GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                  GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    // A failed query counts as every character missing, so the caller's comparison with an empty
    // string fails instead of passing unnoticed.
    if (done == GDI_ERROR) {
        return text;
    }
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (glyphs[i] == 0xFFFF) {
            missing.push_back(text[i]);
        }
    }
    return missing;
}

std::wstring FaceOf(HWND window, HFONT font)
{
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return face;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list)
{
    // The LPARAM carries the address of the vector in Children, which stays valid because
    // EnumChildWindows returns only after the last callback. Returning TRUE keeps the enumeration
    // going.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

// Every Japanese text of the dialog (its caption and its controls) can be drawn with its font.
// Returns how many texts were checked.
int ExpectJapaneseRenderable(HWND dialog)
{
    HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    EXPECT_NE(dialogFont, nullptr);
    // A fatal assertion cannot be used in a function that returns a value, hence the expectation
    // followed by an early return.
    if (dialogFont == nullptr) {
        return 0;
    }
    std::printf("dialog font face: %ls\n", FaceOf(dialog, dialogFont).c_str());
    int japanese = 0;
    std::vector<HWND> windows = Children(dialog);
    windows.push_back(dialog);
    for (HWND window : windows) {
        std::wstring text = WindowText(window);
        // The class is tested as well as the style, because the low style bits mean something else
        // in other classes: SS_ICON is 3, and so is BS_AUTOCHECKBOX.
        bool isIcon = (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                      WindowClass(window) == L"Static";
        if (isIcon || !HasNonAscii(text)) {  // an icon's text is its resource number
            continue;
        }
        ++japanese;
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        EXPECT_EQ(MissingGlyphs(window, font ? font : dialogFont, text), L"")
            << "control " << GetDlgCtrlID(window) << " has characters its font lacks";
    }
    std::printf("Japanese texts checked: %d\n", japanese);
    return japanese;
}

// Writes the window's client area as a 24-bit bottom-up BMP.
bool CaptureClient(HWND window, const std::wstring& path)
{
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    // A DIB section gives 24-bit pixels whatever the display's format, with their memory reachable
    // through bits. The bitmap owns that memory.
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    bool copied = bitmap != nullptr && BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may batch drawing calls, so the batch is flushed before the pixels are read directly
    // from memory.
    GdiFlush();
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(window, screen);

    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, and (15 + 3) /
    // 4 * 4 gives 16.
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    info.bmiHeader.biSizeImage = imageSize;

    bool written = false;
    FILE* out = copied ? _wfopen(path.c_str(), L"wb") : nullptr;
    if (out != nullptr) {
        written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                  std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                  std::fwrite(bits, imageSize, 1, out) == 1;
        // fclose stands first so that the file is closed even after a failed write; its result
        // counts too, since buffered data may only reach the disk here.
        written = std::fclose(out) == 0 && written;
    }
    // Deleting the bitmap frees bits, so this must follow the writing.
    DeleteObject(bitmap);
    return written;
}

std::wstring ScreenshotPath(const wchar_t* name)
{
    // The result is ignored because the call also fails when the folder already exists.
    CreateDirectoryW(L"screenshots", nullptr);
    std::wstring relative = std::wstring(L"screenshots\\") + name + L".bmp";
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
    return full;
}

void ShowAndPaint(HWND window)
{
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages(400);
}

void Shoot(HWND window, const wchar_t* name)
{
    std::wstring path = ScreenshotPath(name);
    EXPECT_TRUE(CaptureClient(window, path)) << "no screenshot";
    std::printf("screenshot: %ls\n", path.c_str());
}

class TopLevelScreenshot : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Windows, TopLevelScreenshot, testing::Values(103, 113, 115, 126),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Dialog" + std::to_string(info.param);
                         });

TEST_P(TopLevelScreenshot, ShowsReadableJapaneseTexts)
{
    ScopedDialog dialog(GetParam());
    ASSERT_NE(dialog.Get(), nullptr);
    ShowAndPaint(dialog.Get());
    int japanese = ExpectJapaneseRenderable(dialog.Get());
    if (GetParam() != 113) {  // the drive window's own texts are all English
        EXPECT_GT(japanese, 0);
    }
    Shoot(dialog.Get(), (L"dialog_" + std::to_wstring(GetParam())).c_str());
}

// The pages as the drive window shows them: child windows at its page marker.
class PageScreenshot : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Pages, PageScreenshot, testing::Values(123, 125),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Dialog" + std::to_string(info.param);
                         });

TEST_P(PageScreenshot, ShowsInTheDriveWindow)
{
    // Declared before the page, so the parent outlives its child.
    ScopedDialog drive(113);
    ASSERT_NE(drive.Get(), nullptr);
    ScopedDialog page(GetParam(), drive.Get());
    ASSERT_NE(page.Get(), nullptr);
    RECT marker;
    GetWindowRect(GetDlgItem(drive.Get(), 1002), &marker);
    // A child is positioned in its parent's client coordinates, while GetWindowRect gives screen
    // ones. The count of 2 treats the RECT as two points.
    MapWindowPoints(HWND_DESKTOP, drive.Get(), reinterpret_cast<POINT*>(&marker), 2);
    SetWindowPos(page.Get(), nullptr, 4, marker.top - 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowAndPaint(drive.Get());
    // The count is not checked here, as a page may hold only English texts.
    ExpectJapaneseRenderable(page.Get());
    Shoot(page.Get(), (L"page_" + std::to_wstring(GetParam())).c_str());
    Shoot(drive.Get(), (L"drive_window_with_" + std::to_wstring(GetParam())).c_str());
}

}  // namespace
