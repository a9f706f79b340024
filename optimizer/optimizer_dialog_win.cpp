#include "optimizer/optimizer_dialog_win.h"

#include "optimizer/current_optimizer_engine.h"
#include "util/modal_dialog_win.h"
#include "optimizer/optimizer_dialog_commands.h"
#include "optimizer/optimizer_dialog_controls_win.h"
#include "optimizer/optimizer_texts.h"
#include "resources/resource.h"
#include "util/settings_file_name.h"

#include <memory>

namespace {

// Keeps no state of its own: the engine is taken from the current engine at every message.
class OptimizerDialog : public ModalDialog {
protected:
    // Made topmost before Init creates the tooltip window it owns: Wine leaves an owner of
    // popups where it was in the window order.
    INT_PTR OnInit() override
    {
        SetWindowPos(Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        const std::shared_ptr<CSettingForSSD> engine = CurrentOptimizerEngine();
        if (!engine || !engine->Init(std::make_shared<Win32OptimizerDialog>(Window(), OptimizerInstance()))) {
            End(0);
            return FALSE;
        }
        return TRUE;
    }

    bool OnCommand(int control, int notification) override
    {
        const std::shared_ptr<CSettingForSSD> engine = CurrentOptimizerEngine();
        if (!engine) {
            return false;
        }
        Win32OptimizerDialog controls(Window(), OptimizerInstance());
        switch (HandleOptimizerCommand(*engine, controls, control, notification)) {
        case DialogCommandResult::kEndDialog:
            End(control);
            return true;
        case DialogCommandResult::kHandled:
            return true;
        case DialogCommandResult::kNotHandled:
            break;
        }
        return false;
    }
};

}  // namespace

// Both programs link the resource script into their executable, so the module is the
// executable's, the instance their entries were given.
HINSTANCE OptimizerInstance()
{
    return GetModuleHandleW(nullptr);
}

void RunOptimizerDialog(HWND owner)
{
    OptimizerDialog dialog;
    dialog.Run(OptimizerInstance(), IDD_OPTIMIZER, owner);
}

void OpenOptimizer(HWND owner, const std::wstring& settingsFile, const wchar_t* warningText)
{
    if (GetPrivateProfileIntW(kGeneralSection, kShowWarningDialogKey, kDefaultShowWarningDialog,
                              settingsFile.c_str()) != 0 &&
        MessageBoxW(owner, warningText, kWarningCaption, MB_YESNO) == IDYES) {
        WritePrivateProfileStringW(kGeneralSection, kShowWarningDialogKey, L"0", settingsFile.c_str());
    }
    MakeNewOptimizerEngine();
    RunOptimizerDialog(owner);
}
