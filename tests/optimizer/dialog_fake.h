/*
 * Lets code written against IOptimizerDialog run without a window. What that code sets is kept by
 * control number and read back by the test. Answers flow the other way: the test queues folders
 * and chooses the reply to questions before the code asks for them. A control nobody has touched
 * reads as unchecked, enabled and empty, with no item selected.
 */
#pragma once
// Dialog 126 held in memory: check marks, enabled states, texts, combo box items and
// selections by control number, and a record of the message boxes, folder browsers and
// tooltips asked for.
#include "optimizer/optimizer_dialog_controls.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class FakeOptimizerDialog : public IOptimizerDialog {
public:
    struct Message {
        std::wstring text;
        std::wstring caption;
    };

    bool IsChecked(int control) const override { return checked_.count(control) != 0; }
    void SetChecked(int control, bool checked) override
    {
        if (checked) {
            checked_.insert(control);
        } else {
            checked_.erase(control);
        }
    }
    void Enable(int control, bool enabled) override
    {
        if (enabled) {
            disabled_.erase(control);
        } else {
            disabled_.insert(control);
        }
    }
    std::wstring GetText(int control) const override
    {
        const auto found = texts_.find(control);
        return found == texts_.end() ? std::wstring() : found->second;
    }
    void SetText(int control, const std::wstring& text) override { texts_[control] = text; }
    void ClearItems(int comboBox) override
    {
        // The selection goes with the items, so that no index is left pointing into the emptied
        // list.
        items_[comboBox].clear();
        selection_[comboBox] = -1;
    }
    void InsertItem(int comboBox, int index, const std::wstring& text) override
    {
        auto& items = items_[comboBox];
        // The index must lie between 0 and the present number of items, so a list is filled from
        // the front. The stored selection is a plain index and does not move along with an
        // insertion.
        items.insert(items.begin() + index, text);
    }
    void SelectItem(int comboBox, int index) override
    {
        const auto& items = items_[comboBox];
        // An index outside the list clears the selection: with two items, 1 is stored as 1, but 2
        // is stored as -1.
        selection_[comboBox] = (index >= 0 && index < static_cast<int>(items.size())) ? index : -1;
    }
    int GetSelectedItem(int comboBox) const override
    {
        const auto found = selection_.find(comboBox);
        return found == selection_.end() ? -1 : found->second;
    }
    void ShowMessage(const std::wstring& text, const std::wstring& caption) override
    {
        messages_.push_back({text, caption});
    }
    bool AskYesNo(const std::wstring& text, const std::wstring& caption) override
    {
        questions_.push_back({text, caption});
        return answerYes_;
    }
    std::wstring BrowseForFolder() override
    {
        // Counted before the queue is looked at, so a browse that finds no folder queued and
        // returns an empty text counts too.
        ++browseCount_;
        if (folders_.empty()) {
            return std::wstring();
        }
        const std::wstring folder = folders_.front();
        folders_.pop_front();
        return folder;
    }
    // Each call adds an entry instead of replacing the last, so a test can see how often the
    // tooltips were set up.
    void SetUpTooltips(const std::vector<TooltipTool>& tools) override { tooltips_.push_back(tools); }

    // Test side.
    bool IsEnabled(int control) const { return disabled_.count(control) == 0; }
    // Not const, because asking for a combo box that was never filled creates its empty list. The
    // reference shows later changes too.
    const std::vector<std::wstring>& Items(int comboBox) { return items_[comboBox]; }
    const std::vector<Message>& Messages() const { return messages_; }
    // Drops only the messages; recorded questions stay.
    void ClearMessages() { messages_.clear(); }
    // Yes and No questions asked, and the answer every one gets (Yes unless told otherwise).
    const std::vector<Message>& Questions() const { return questions_; }
    void AnswerYes(bool yes) { answerYes_ = yes; }
    void QueueFolder(const std::wstring& folder) { folders_.push_back(folder); }
    int BrowseCount() const { return browseCount_; }
    const std::vector<std::vector<TooltipTool>>& Tooltips() const { return tooltips_; }

private:
    std::set<int> checked_;
    // Holds the disabled controls rather than the enabled ones, which makes enabled the state a
    // control starts in.
    std::set<int> disabled_;
    std::map<int, std::wstring> texts_;
    std::map<int, std::vector<std::wstring>> items_;
    std::map<int, int> selection_;
    std::vector<Message> messages_;
    std::vector<Message> questions_;
    bool answerYes_ = true;
    std::deque<std::wstring> folders_;
    int browseCount_ = 0;
    std::vector<std::vector<TooltipTool>> tooltips_;
};
