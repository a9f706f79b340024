#pragma once
// Where a new warning box opens while others are open: a box opened on top of another would
// hide it, so each one steps down and right from the last open one by the caption height,
// which leaves the captions of all of them readable.
struct BoxRect {
    int left = 0;
    int top = 0;
    int right = 0;  // outside the rectangle, as is bottom
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct BoxCorner {
    int left = 0;
    int top = 0;
    friend bool operator==(const BoxCorner& a, const BoxCorner& b) { return a.left == b.left && a.top == b.top; }
};

// The top-left corner of a box of the given size opened after the box last, step pixels right
// and down of it; where that leaves the work area on the right or at the bottom, the cascade
// starts again from the work area's top-left corner.
BoxCorner CascadedBoxCorner(const BoxRect& last, const BoxRect& box, int step, const BoxRect& workArea);
