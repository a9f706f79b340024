#pragma once
// The explanatory tooltips of the drive window's detail pages: one tooltip control per page,
// one tool per listed control, its text from the string table.
#include "monitor/family_presentation.h"
#include "monitor/page_controls.h"

#include <windows.h>

#include <vector>

// The tools of the JMF601/602 page (dialog 123) and of the Barefoot page (dialog 125), in the
// order they are registered: those of the families' page items.
const std::vector<PageTooltip>& JmfPageTooltips();
const std::vector<PageTooltip>& BarefootPageTooltips();
// The same for the standard-wear SATA page (dialog 127) and the NVMe page (dialog 128).
const std::vector<PageTooltip>& WearPageTooltips();
const std::vector<PageTooltip>& NVMePageTooltips();

// One tooltip control per page, in page order, active or not; a page whose tooltip cannot be
// made gets nullptr.
std::vector<HWND> CreatePageTooltips(HINSTANCE instance, const PageList& pages, bool active);

void ActivateTooltips(const std::vector<HWND>& tooltips, bool active);
