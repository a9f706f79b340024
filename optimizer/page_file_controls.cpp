/*
 * Switches the controls for one drive's page file on or off by their IDs. The size fields belong
 * to both groups, so enabling the whole group enables them too, and EnableSizeFields(false) has to
 * come after it when the size is not custom.
 */
#include "optimizer/page_file_controls.h"

#include "resources/resource.h"

namespace {

constexpr int kSingleDriveControls[] = {IDC_OPTIMIZER_DRIVES,          IDC_OPTIMIZER_PAGEFILE_CUSTOM,
                                        IDC_OPTIMIZER_PAGEFILE_NONE,   IDC_OPTIMIZER_PAGEFILE_SYSTEM,
                                        IDC_OPTIMIZER_CLEAR_PAGEFILES, IDC_OPTIMIZER_INITIAL_SIZE,
                                        IDC_OPTIMIZER_MAXIMUM_SIZE};

}  // namespace

void EnableSingleDriveControls(IOptimizerDialog& dialog, bool enabled)
{
    for (const int control : kSingleDriveControls) {
        dialog.Enable(control, enabled);
    }
}

void EnableSizeFields(IOptimizerDialog& dialog, bool enabled)
{
    dialog.Enable(IDC_OPTIMIZER_INITIAL_SIZE, enabled);
    dialog.Enable(IDC_OPTIMIZER_MAXIMUM_SIZE, enabled);
}
