/*
 * Computes the next box's corner from the previous box.
 */
#include "analysis/warning_box_cascade.h"

BoxCorner CascadedBoxCorner(const BoxRect& last, const BoxRect& box, int step, const BoxRect& workArea)
{
    const BoxCorner stepped{last.left + step, last.top + step};
    // Right and bottom are exclusive, so ending exactly on them fits.
    const bool fits = stepped.left + box.Width() <= workArea.right && stepped.top + box.Height() <= workArea.bottom;
    return fits ? stepped : BoxCorner{workArea.left, workArea.top};
}
