/*
 * Gives the resource tests two views of the running module's resources: the stored bytes and live
 * windows made from them. ResourceBytes feeds both sides: StoredString and ReadDialogTemplate
 * decode its copy, and ScopedDialog creates a real dialog from it. Template parsing runs through
 * one reader whose first failed read marks the whole parse as bad, so the result is checked at the
 * end. Control styles are judged against a table with one row per control kind. The scoped classes
 * destroy their windows when they go out of scope.
 */
#include "tests/resources/resource_test_support.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwctype>

namespace qx::test {

// Returns a copy, so callers need not care about the module's memory. A resource that is missing
// or cannot be loaded gives an empty vector, the same as one of zero length.
std::vector<std::uint8_t> ResourceBytes(const wchar_t* type, int id, WORD language)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
    if (info == nullptr) {
        return {};
    }
    HGLOBAL handle = LoadResource(module, info);
    const void* data = handle ? LockResource(handle) : nullptr;
    if (data == nullptr) {
        return {};
    }
    const auto* first = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(first, first + SizeofResource(module, info));
}

// Strings are stored in blocks of 16 numbered from 1, so id 105 is in block 105 / 16 + 1 = 7 at
// index 105 % 16 = 9. An unused id has length 0 in its block, so it gives an empty string just as
// a missing block does.
std::wstring StoredString(int id, WORD language)
{
    // A block of 16 strings, each a length and that many characters.
    const std::vector<std::uint8_t> block = ResourceBytes(RT_STRING, id / 16 + 1, language);
    std::vector<wchar_t> words(block.size() / 2);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<wchar_t>(block[2 * i] | (block[2 * i + 1] << 8));
    }
    std::size_t at = 0;
    for (int index = 0; at < words.size(); ++index) {
        // The strings have no terminators, so a string is reached only by stepping over the
        // lengths of those before it.
        const std::size_t stored = words[at];
        ++at;
        // A length that runs past the block is cut to the words that are left.
        const std::size_t length = std::min<std::size_t>(stored, words.size() - at);
        if (index == id % 16) {
            return std::wstring(words.data() + at, length);
        }
        at += length;
    }
    return std::wstring();
}

namespace {

// Little-endian reader over the template bytes; every read is bounds-checked.
class TemplateReader {
public:
    // Only a reference is kept, so the vector must outlive the reader.
    explicit TemplateReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }

    std::uint16_t Word()
    {
        // A read past the end returns 0 and does not move. Since ok_ is never set back to true,
        // callers can read on and check once at the end.
        if (pos_ + 2 > bytes_.size()) {
            ok_ = false;
            return 0;
        }
        std::uint16_t value = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return value;
    }

    std::uint32_t Dword()
    {
        // Two separate statements fix the order of the reads, low word first; inside one
        // expression the order would be unspecified. Bytes 78 56 34 12 give 0x12345678.
        std::uint32_t low = Word();
        std::uint32_t high = Word();
        return low | (high << 16);
    }

    // Coordinates are signed, so the word 0xFFFF becomes -1.
    int Short() { return static_cast<std::int16_t>(Word()); }

    std::wstring String()
    {
        std::wstring text;
        for (std::uint16_t c = Word(); ok_ && c != 0; c = Word()) {
            text.push_back(static_cast<wchar_t>(c));
        }
        return text;
    }

    // A name or an ordinal (0xFFFF then the number); ordinals come back as "#number".
    std::wstring NameOrOrdinal()
    {
        std::uint16_t first = Word();
        // A first word of 0 means there is no name, and nothing follows it.
        if (first == 0) {
            return {};
        }
        if (first == 0xFFFF) {
            return L"#" + std::to_wstring(Word());
        }
        // The first word has already been consumed as a character, so it is put in front of the
        // rest.
        std::wstring text(1, static_cast<wchar_t>(first));
        return text + String();
    }

    void Skip(std::size_t count)
    {
        // Skipping exactly to the end is still valid; only going beyond it fails.
        pos_ += count;
        if (pos_ > bytes_.size()) {
            ok_ = false;
        }
    }

    // From offset 30 this skips 2 bytes to 32, and from 32 it skips none. Offsets count from the
    // start of the vector, so that must be the start of the template.
    void AlignDword() { Skip((4 - pos_ % 4) % 4); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Templates may name the standard classes by ordinal, which NameOrOrdinal returns as "#128" and so
// on. Other names pass through unchanged.
std::wstring PredefinedClassName(const std::wstring& name)
{
    static const struct {
        const wchar_t* ordinal;
        const wchar_t* name;
    } kAtoms[] = {{L"#128", L"Button"}, {L"#129", L"Edit"},      {L"#130", L"Static"},
                  {L"#131", L"ListBox"}, {L"#132", L"ScrollBar"}, {L"#133", L"ComboBox"}};
    for (const auto& atom : kAtoms) {
        if (name == atom.ordinal) {
            return atom.name;
        }
    }
    return name;
}

// The order of the reads is the layout of an extended template item, so no read can be moved or
// dropped, even where its value is ignored. Each item starts on a four-byte boundary.
TemplateItem ReadItem(TemplateReader& reader)
{
    reader.AlignDword();
    TemplateItem item;
    reader.Dword();  // help id
    item.exStyle = reader.Dword();
    item.style = reader.Dword();
    item.x = reader.Short();
    item.y = reader.Short();
    item.cx = reader.Short();
    item.cy = reader.Short();
    item.id = static_cast<int>(reader.Dword());
    item.className = PredefinedClassName(reader.NameOrOrdinal());
    item.text = reader.NameOrOrdinal();
    // The word read first is the size of the creation data, which is then passed over.
    reader.Skip(reader.Word());  // creation data
    return item;
}

}  // namespace

// Returns false for a template that is not extended or ends too early. In the second case out may
// be partly filled, so it should be used only after true.
bool ReadDialogTemplate(const std::vector<std::uint8_t>& bytes, DialogTemplate& out)
{
    TemplateReader reader(bytes);
    if (reader.Word() != 1 || reader.Word() != 0xFFFF) {
        return false;  // not DIALOGEX
    }
    reader.Dword();  // help id
    reader.Dword();  // extended style
    out.style = reader.Dword();
    int count = reader.Word();
    // The dialog's own position is read only to get past it.
    reader.Short();
    reader.Short();
    out.cx = reader.Short();
    out.cy = reader.Short();
    reader.NameOrOrdinal();  // menu
    reader.NameOrOrdinal();  // class
    out.caption = reader.String();
    // The font fields are in the template only when the style asks for them. Reading them without
    // that would shift every item after them; when they are absent, pointSize and typeface keep
    // the values they had.
    if (out.style & (DS_SETFONT | DS_FIXEDSYS)) {
        out.pointSize = reader.Word();
        reader.Word();  // weight
        reader.Word();  // italic, character set
        out.typeface = reader.String();
    }
    out.items.clear();
    for (int i = 0; i < count && reader.ok(); ++i) {
        out.items.push_back(ReadItem(reader));
    }
    return reader.ok();
}

// Registers the common control classes, the up-down control among them. Creating a dialog fails if
// one of its controls has an unregistered class, so ScopedDialog calls this first.
void InitControls()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

namespace {

// TRUE for WM_INITDIALOG lets the system set the default focus; FALSE leaves the other messages to
// the default dialog handling.
INT_PTR CALLBACK TrivialDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

// The dialog is modeless, so the constructor returns with the window in place. The template bytes
// are needed only during the creation call. A parent should outlive this object, since destroying
// an owner window also destroys the dialogs it owns.
ScopedDialog::ScopedDialog(int id, HWND parent, WORD language)
{
    InitControls();
    const std::vector<std::uint8_t> bytes = ResourceBytes(RT_DIALOG, id, language);
    if (!bytes.empty()) {
        hwnd_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), parent,
                                           TrivialDialogProc, 0);
    }
}

ScopedDialog::~ScopedDialog()
{
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

ScopedHostWindow::ScopedHostWindow(int width, int height)
{
    // Without WS_VISIBLE the window stays hidden, and a popup without a border has a client area
    // of the full width and height.
    hwnd_ = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
}

ScopedHostWindow::~ScopedHostWindow()
{
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

std::wstring WindowText(HWND hwnd)
{
    int length = GetWindowTextLengthW(hwnd);
    // One extra character makes room for the terminator. The reported length may be larger than
    // the real one, so the text is cut to what was copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    int copied = GetWindowTextW(hwnd, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::wstring WindowClass(HWND hwnd)
{
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

const wchar_t* ClassOfKind(ControlKind kind)
{
    switch (kind) {
    case kLeftText:
    case kCentredText:
    case kNotifyText:
    case kIcon:
        return L"Static";
    case kEdit:
    case kReadOnlyText:
        return L"Edit";
    case kDropList:
        return L"ComboBox";
    case kUpDown:
        return UPDOWN_CLASSW;
    // The rest are the group box, push buttons, check box and radio buttons, which are all of
    // class Button.
    default:
        return L"Button";
    }
}

namespace {

// A row matches when the bits under typeMask equal type and the other two masks hold. A typeMask
// of 0 with type 0 skips the type test, as for the edit kinds.
struct KindStyle {
    ControlKind kind;
    std::uint32_t typeMask;
    std::uint32_t type;
    std::uint32_t required;   // all of these bits set
    std::uint32_t forbidden;  // none of these bits set
};

constexpr std::uint32_t kSpinBits = UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS | UDS_WRAP |
                                    UDS_ALIGNRIGHT | UDS_AUTOBUDDY;

// Some kinds differ by one bit: kLeftText and kNotifyText by SS_NOTIFY, kRadio and kRadioGroup by
// WS_GROUP. For kDropList the mask is the value 3 itself, so a CBS_DROPDOWN of 2 is rejected.
const KindStyle kKindStyles[] = {
    {kLeftText, SS_TYPEMASK, SS_LEFT, 0, SS_NOTIFY},
    {kCentredText, SS_TYPEMASK, SS_CENTER, 0, 0},
    {kNotifyText, SS_TYPEMASK, SS_LEFT, SS_NOTIFY, 0},
    {kIcon, SS_TYPEMASK, SS_ICON, 0, 0},
    {kGroupBox, BS_TYPEMASK, BS_GROUPBOX, 0, 0},
    {kPushButton, BS_TYPEMASK, BS_PUSHBUTTON, 0, 0},
    {kDefPushButton, BS_TYPEMASK, BS_DEFPUSHBUTTON, 0, 0},
    {kCheckBox, BS_TYPEMASK, BS_AUTOCHECKBOX, 0, 0},
    {kRadioGroup, BS_TYPEMASK, BS_AUTORADIOBUTTON, WS_GROUP, 0},
    {kRadio, BS_TYPEMASK, BS_AUTORADIOBUTTON, 0, WS_GROUP},
    {kEdit, 0, 0, ES_AUTOHSCROLL, ES_NUMBER},
    {kReadOnlyText, 0, 0, ES_MULTILINE | ES_READONLY | WS_VSCROLL, ES_NUMBER},
    {kDropList, CBS_DROPDOWNLIST, CBS_DROPDOWNLIST, CBS_HASSTRINGS | WS_VSCROLL, CBS_SORT},
    {kUpDown, kSpinBits, kSpinBits, 0, 0},
};

}  // namespace

// Returns an empty string for a match, otherwise the first rule that failed, so a test can print
// the reason.
std::string StyleMismatch(ControlKind kind, std::uint32_t style)
{
    if ((style & (WS_CHILD | WS_VISIBLE)) != (WS_CHILD | WS_VISIBLE)) {
        return "not a visible child";
    }
    for (const KindStyle& k : kKindStyles) {
        if (k.kind != kind) {
            continue;
        }
        if ((style & k.typeMask) != k.type) {
            return "wrong type bits";
        }
        if ((style & k.required) != k.required) {
            return "required bits missing";
        }
        if ((style & k.forbidden) != 0) {
            return "forbidden bits set";
        }
        return {};
    }
    return "unknown kind";
}

// Empties the queue at least once, even for 0 milliseconds, and sleeps between rounds to leave the
// processor free. The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0
// to 0x10 is 32.
void PumpMessages(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    } while (GetTickCount() - start < milliseconds);
}

}  // namespace qx::test
