#pragma once
// One flag per modal dialog of the main window: set while the dialog runs, so that choosing its
// command again (the menu still works inside a modal loop) does nothing.

class OpenDialogFlag {
public:
    bool IsOpen() const { return open_; }

    // Runs the dialog unless it is open already; the flag is cleared however the run ends.
    // False when the dialog was open and nothing ran.
    template <class Run>
    bool RunOnce(Run&& run)
    {
        if (open_) {
            return false;
        }
        open_ = true;
        const Clear clear{open_};
        run();
        return true;
    }

private:
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    };
    bool open_ = false;
};
