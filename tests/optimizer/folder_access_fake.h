/*
 * Answers the folder questions of the TEMP check from a map instead of the disk. Paths pass
 * through Key before they are stored or looked up, so case, slash direction and trailing
 * separators make no difference. Tests fill the map with AddFolder and AddFile, and Create adds to
 * the same map. Parent folders are not required to exist.
 */
#pragma once
// Folders held in memory for the TEMP check: chosen folders and files, folders that take no
// files, two environment variables, and a record of the folders made.
#include "optimizer/temp_folder_check.h"

#include <cwctype>
#include <map>
#include <string>
#include <vector>

class FakeFolderAccess : public IFolderAccess {
public:
    FakeFolderAccess()
    {
        AddFolder(L"C:\\");
        AddFolder(L"D:\\");
    }

    std::wstring Expand(const std::wstring& text) override
    {
        std::wstring expanded = text;
        for (const auto& [name, value] : variables_) {
            // Searches from the start after each replacement, so a variable's value must not
            // contain its own name or the loop would not end. Names are matched with their exact
            // case.
            for (std::size_t at = expanded.find(name); at != std::wstring::npos; at = expanded.find(name)) {
                expanded.replace(at, name.size(), value);
            }
        }
        return expanded;
    }
    bool Exists(const std::wstring& path) override { return Find(path) != nullptr; }
    bool IsFolder(const std::wstring& path) override
    {
        const Entry* entry = Find(path);
        return entry != nullptr && entry->folder;
    }
    bool CanWriteIn(const std::wstring& folder) override
    {
        const Entry* entry = Find(folder);
        return entry != nullptr && entry->folder && entry->writable;
    }
    bool Create(const std::wstring& path) override
    {
        // An existing path is not recorded again; if it is a file, the result is false.
        if (Find(path) == nullptr) {
            created_.push_back(path);
            AddFolder(path);
        }
        return IsFolder(path);
    }

    void AddFolder(const std::wstring& path, bool writable = true) { entries_[Key(path)] = Entry{true, writable}; }
    void AddFile(const std::wstring& path) { entries_[Key(path)] = Entry{false, false}; }
    const std::vector<std::wstring>& Created() const { return created_; }

private:
    struct Entry {
        bool folder;
        bool writable;
    };
    static std::wstring Key(std::wstring path)
    {
        // Stopping at three characters keeps the root "C:\" whole, while "c:/temp/" becomes
        // "C:\TEMP".
        while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) {
            path.pop_back();
        }
        for (wchar_t& c : path) {
            c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towupper(c));
        }
        return path;
    }
    const Entry* Find(const std::wstring& path) const
    {
        const auto found = entries_.find(Key(path));
        return found == entries_.end() ? nullptr : &found->second;
    }

    std::map<std::wstring, Entry> entries_;
    std::map<std::wstring, std::wstring> variables_ = {{L"%USERPROFILE%", L"C:\\users\\me"},
                                                       {L"%SystemRoot%", L"C:\\windows"}};
    std::vector<std::wstring> created_;
};
