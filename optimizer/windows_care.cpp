/*
 * Turns the facts held in a WindowsCare into the display text, without reading anything from the
 * system itself. FormatWindowsCare picks one table of wordings by language and hands it to the
 * helpers, so a language is never mixed within a text. TrimFromDisableDeleteNotify belongs to the
 * step before: the reading code uses it to fill the TRIM fields that are formatted here.
 */
#include "optimizer/windows_care.h"

namespace {

// Both tables below fill this by position, so a field added or moved here must change in the same
// place in each; a mismatch still compiles. Labels carry their own colon or trailing space.
struct CareTexts {
    const wchar_t* on;
    const wchar_t* off;
    const wchar_t* unknown;
    const wchar_t* trim;
    const wchar_t* trimBefore7;
    const wchar_t* scheduled;
    const wchar_t* noTask;
    const wchar_t* ssd;
    const wchar_t* hdd;
    const wchar_t* takesTrim;
    const wchar_t* noTrim;
    const wchar_t* writeCache;
    const wchar_t* pageFile;
    const wchar_t* noPageFile;
    const wchar_t* allManaged;
    const wchar_t* managed;
    const wchar_t* now;
    const wchar_t* hibernation;
};

const CareTexts kJapanese = {
    L"有効", L"無効", L"不明", L"TRIM: ", L"TRIM: このWindowsは送りません(Windows 7から)",
    L"ドライブの最適化(スケジュール): ", L"タスクがありません", L"SSD", L"HDD(シークあり)", L"TRIM対応",
    L"TRIM非対応", L"書き込みキャッシュ ", L"ページングファイル: ", L"なし", L"すべてのドライブでシステム管理",
    L"システム管理", L"現在 ", L"休止状態: ",
};

const CareTexts kEnglish = {
    L"on", L"off", L"unknown", L"TRIM: ", L"TRIM: this Windows sends none (Windows 7 does)",
    L"Scheduled drive optimisation: ", L"no such task", L"SSD", L"HDD (seeks)", L"takes TRIM",
    L"no TRIM", L"write cache ", L"Page file: ", L"none", L"system managed on every drive",
    L"system managed", L"now ", L"Hibernation: ",
};

// An empty optional stays distinct from false: it reads "unknown", not "off".
std::wstring State(const std::optional<bool>& state, const CareTexts& t)
{
    return state ? (*state ? t.on : t.off) : t.unknown;
}

// Rounds down to whole units of 1,048,576 bytes: 1,610,612,736 gives "1536 MB", one byte less
// gives "1535 MB".
std::wstring Megabytes(std::uint64_t bytes)
{
    return std::to_wstring(bytes / (1024 * 1024)) + L" MB";
}

// "C:\pagefile.sys 0 0" says system managed, "C:\pagefile.sys 1024 2048" its sizes.
std::wstring PageFileText(const PageFileCare& page, const CareTexts& t)
{
    // An entry such as "?:\pagefile.sys" names no drive, so the wording replaces it whole and
    // page.bytes is not shown.
    if (!page.entry.empty() && page.entry[0] == L'?') {
        return t.allManaged;
    }
    std::wstring text = page.entry;
    const std::size_t space = page.entry.find(L' ');
    if (space != std::wstring::npos) {
        const std::wstring sizes = page.entry.substr(space + 1);
        text = page.entry.substr(0, space);
        // The bare pointers need a std::wstring on one side before + can join them. An entry
        // without a space skips this and is shown as it stands.
        text += sizes == L"0 0" || sizes.empty() ? std::wstring(L" ") + t.managed : L" " + sizes + L" MB";
    }
    if (page.bytes) {
        text += std::wstring(L" (") + t.now + Megabytes(*page.bytes) + L")";
    }
    return text;
}

}  // namespace

std::optional<bool> TrimFromDisableDeleteNotify(std::optional<std::uint32_t> value)
{
    // The result always holds a value; any number other than 0 counts as off.
    return !value || *value == 0;
}

std::wstring FormatWindowsCare(const WindowsCare& care, UiLanguage language)
{
    const CareTexts& t = language == UiLanguage::kEnglish ? kEnglish : kJapanese;
    const std::wstring lineEnd = L"\r\n";
    std::wstring text;
    if (care.trimKnown) {
        text += t.trim + State(care.trimNtfs, t) + L" (NTFS), " + State(care.trimRefs, t) + L" (ReFS)" + lineEnd;
    } else {
        text += t.trimBefore7 + lineEnd;
    }
    // A missing task has its own wording, so State's "unknown" can't appear on this line.
    text += t.scheduled + (care.scheduledOptimisation ? State(care.scheduledOptimisation, t) : t.noTask) + lineEnd;
    for (const DiskCare& disk : care.disks) {
        // Each answer falls back to "unknown" by itself, giving for example "ABC SSD (Drive #0):
        // SSD, unknown, write cache on".
        text += disk.name + L": " + (disk.seekPenalty ? (*disk.seekPenalty ? t.hdd : t.ssd) : t.unknown) + L", " +
                (disk.trim ? (*disk.trim ? t.takesTrim : t.noTrim) : t.unknown) + L", " + t.writeCache +
                State(disk.writeCache, t) + lineEnd;
    }
    text += t.pageFile;
    if (care.pageFiles.empty()) {
        text += t.noPageFile;
    }
    for (std::size_t i = 0; i < care.pageFiles.size(); ++i) {
        text += (i == 0 ? L"" : L", ") + PageFileText(care.pageFiles[i], t);
    }
    text += lineEnd;
    // The last line gets no line end, so the text doesn't finish with an empty line.
    text += t.hibernation + State(care.hibernation, t);
    if (care.hibernationFileBytes) {
        text += L" (hiberfil.sys " + Megabytes(*care.hibernationFileBytes) + L")";
    }
    return text;
}
