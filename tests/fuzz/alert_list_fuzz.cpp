// Alert lists of any content as the settings file holds them: the split joins back to the text
// (less a final ","), and the names of any list choose the dialog's rows and name the changes of
// both drive families without a fault.
#include "monitor/alert_list_text.h"
#include "monitor/settings_dialog_rules.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckSplit(const std::string& text, const AttributeNames& names)
{
    const std::string whole = !text.empty() && text.back() == ',' ? text.substr(0, text.size() - 1) : text;
    if (JoinAlertList(names) != whole && !(names.empty() && whole.empty())) {
        std::abort();
    }
    const auto commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    const bool lastPiece = !text.empty() && text.back() != ',';
    if (names.size() != commas + (lastPiece ? 1 : 0)) {
        std::abort();
    }
    for (const std::string& name : names) {
        if (name.find(',') != std::string::npos) {
            std::abort();
        }
    }
}

// A row is chosen exactly when its name is in a list, the dialog list winning.
void CheckChoices(const AttributeNames& balloon, const AttributeNames& dialog)
{
    const AlertChoices choices = ChoicesFromLists(balloon, dialog);
    for (std::size_t row = 0; row < kAlertRowCount; ++row) {
        const std::string name = kAlertRows[row].name;
        const bool inBalloon = std::find(balloon.begin(), balloon.end(), name) != balloon.end();
        const bool inDialog = std::find(dialog.begin(), dialog.end(), name) != dialog.end();
        const AlertChoice expected =
            inDialog ? AlertChoice::kDialog : inBalloon ? AlertChoice::kBalloon : AlertChoice::kNone;
        if (choices[row] != expected) {
            std::abort();
        }
    }
}

void CheckChangeTexts(const AttributeNames& names)
{
    CIDXStatus before = BarefootRaw("2010-Jan-01 00:00:00", 100);
    CIDXStatus after = BarefootRaw("2010-Jan-01 00:03:00", 101);
    after.SetTotalWriteCommands(77);
    const QXStatusPtr idxBefore = Snapshot(before);
    const QXStatusPtr idxAfter = Snapshot(after);
    const QXStatusPtr jmfBefore = Jmf("2010-Jan-01 00:00:00", 100);
    const QXStatusPtr jmfAfter = Jmf("2010-Jan-01 00:03:00", 101);
    if (!idxAfter->ChangeText(*idxAfter, names).empty() || !jmfAfter->ChangeText(*jmfAfter, names).empty()) {
        std::abort();  // nothing changed
    }
    idxAfter->ChangeText(*idxBefore, names);
    jmfAfter->ChangeText(*jmfBefore, names);
    idxAfter->ChangeText(*jmfBefore, names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096) {
        return 0;
    }
    // The balloon list, a line feed, the dialog list.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t feed = text.find('\n');
    const std::string balloonText = text.substr(0, feed);
    const std::string dialogText = feed == std::string::npos ? std::string() : text.substr(feed + 1);
    const AttributeNames balloon = SplitAlertList(balloonText);
    const AttributeNames dialog = SplitAlertList(dialogText);
    CheckSplit(balloonText, balloon);
    CheckSplit(dialogText, dialog);
    CheckChoices(balloon, dialog);
    CheckChangeTexts(balloon);
    return 0;
}
