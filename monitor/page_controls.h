#pragma once
// The detail pages of the drive window as the families fill them: each page is a dialog window
// whose values are controls found by their number. Under Windows these are the dialog calls;
// natively the calls are recorded (page_controls_record.h) so tests can read what was set.
#include <cstdint>
#include <string>
#include <vector>

using PageWindow = void*;  // the page's HWND under Windows
// The drive window's pages: the JMF601/602 page, the Barefoot page, then with AllSSDs the
// standard-wear SATA and the NVMe page.
using PageList = std::vector<PageWindow>;

void ShowPageWindow(PageWindow page);  // normal show state
void HidePageWindow(PageWindow page);
void SetPageItemText(PageWindow page, int control, const std::wstring& text);
// The number with the digit grouping of the user's default locale, for example 12,345,678.
void SetPageItemNumber(PageWindow page, int control, std::uint64_t value);
