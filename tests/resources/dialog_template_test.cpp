// Every dialog of the resource script: the template holds each control with its number, kind,
// text, position and size in dialog units, and the dialog creates with those controls in place.
// The expected tables are written out by hand, independent of the resource script.
#include "tests/resources/resource_test_support.h"
#include "util/text_compare.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace qx::test;

// Labels that no code looks up share this number, so it identifies nothing: the uniqueness test
// exempts it and the run-time test skips it, which leaves the template test to check such labels
// by their position in the list.
constexpr int kIdStatic = -1;
// It lies far outside the coordinates used in the tables, so it cannot be mistaken for a real
// place.
constexpr int kAnyPlace = -1000;  // a layout of our own, checked by rules instead

// One row of a table, filled by position in the braces. Leaving out the last four values leaves x
// at kAnyPlace, and x alone decides whether the place is checked, so a row gives either the whole
// rectangle or none of it.
struct ExpectedControl {
    int id;
    ControlKind kind;
    const wchar_t* text;  // nullptr: not checked
    int x = kAnyPlace, y = kAnyPlace, cx = 0, cy = 0;
};

// What one dialog must look like. The bits of requiredStyle must all be set and those of
// forbiddenStyle all clear; style bits in neither mask go unchecked. isPage marks a child dialog,
// which the run-time test creates inside a host window. The controls stand in template order.
struct ExpectedDialog {
    int id;
    const wchar_t* caption;
    int cx, cy;
    DWORD requiredStyle;
    DWORD forbiddenStyle;
    bool isPage;
    std::vector<ExpectedControl> controls;
};

// clang-format off
const ExpectedDialog kAbout = {103, L"バージョン情報", 290, 66,
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, false, {
    {1000, kIcon, L"#107"},
    {1001, kLeftText, L"QXMonitor Version 0.4c"},
    {1002, kLeftText, L"QXMonitor 0.4c: SSD health monitor with life span estimate and optimiser"},
    {1, kDefPushButton, L"OK"},
}};

// WS_VISIBLE is forbidden here, so the window must not show itself on creation. The rows fit
// together without gaps: the control 1000 starts at 30 and is 132 high, so it ends at 162, where
// the text 1002 begins.
const ExpectedDialog kDriveWindow = {113, L"QXMonitor", 320, 330,
    WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_VISIBLE, false, {
    {40007, kLeftText, L"&Drive:", 59, 5, 20, 10},
    {40031, kDropList, L"", 82, 3, 180, 52},
    {1003, kLeftText, L"", 2, 18, 316, 10},
    {1001, kLeftText, L"&Graph", 2, 5, 40, 10},
    {1000, kNotifyText, L"", 0, 30, 320, 132},
    {1002, kLeftText, L"", 2, 162, 316, 8},
    {40041, kCheckBox, L"&Hide the Serial Number", 14, 306, 89, 10},
    {40144, kCheckBox, L"Disable the &Tooltips", 14, 318, 78, 10},
    {40055, kPushButton, L"&Copy", 160, 314, 50, 14},
    {40017, kPushButton, L"&Update", 212, 314, 50, 14},
    {1, kDefPushButton, L"OK", 264, 314, 50, 14},
}};

// No row gives a place, so position and size are covered by the SettingsLayout tests instead. The
// order still matters: each up-down comes right after its edit, and each alert row is a label
// followed by its three radio buttons, which the layout tests rely on to find them.
const ExpectedDialog kSettings = {115, L"設定", 270, 372,
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, false, {
    {40059, kGroupBox, L"全般"},
    {kIdStatic, kLeftText, L"ポーリング間隔(秒)(&P):"},
    {1000, kEdit, L""},
    {40062, kUpDown, L""},
    {1001, kGroupBox, L"寿命推定"},
    {1009, kGroupBox, L"使用データ"},
    {1014, kRadioGroup, L"&Average Erase Count"},
    {1015, kRadio, L"Ma&ximum Erase Count"},
    {kIdStatic, kGroupBox, L"データ数"},
    {40100, kRadioGroup, L"全データ(&D)"},
    {40102, kRadio, L"過去(&L)"},
    {40104, kEdit, L""},
    {40112, kUpDown, L""},
    {40103, kRadio, L"過去(&T)"},
    {40105, kEdit, L""},
    {40113, kUpDown, L""},
    {kIdStatic, kLeftText, L"個"},
    {kIdStatic, kLeftText, L"日間"},
    {1006, kGroupBox, L"消去回数閾値(JMF601/602)"},
    {kIdStatic, kLeftText, L"&SLC"},
    {40098, kEdit, L""},
    {40107, kUpDown, L""},
    {kIdStatic, kLeftText, L"&MLC/Unknown"},
    {1016, kEdit, L""},
    {40106, kUpDown, L""},
    {1002, kGroupBox, L"消去回数閾値(Barefoot）"},
    {kIdStatic, kLeftText, L"Max PE &Count Specifcation の"},
    {1005, kEdit, L""},
    {1010, kUpDown, L""},
    {kIdStatic, kLeftText, L"% "},
    {40060, kGroupBox, L"警告設定"},
    {kIdStatic, kLeftText, L"Max&imum Erase Count"},
    {40087, kRadioGroup, L"なし"},
    {40088, kRadio, L"バルーン"},
    {40089, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"A&verage Erase Count"},
    {40090, kRadioGroup, L"なし"},
    {40091, kRadio, L"バルーン"},
    {40092, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"&ECC Fail Count"},
    {40078, kRadioGroup, L"なし"},
    {40079, kRadio, L"バルーン"},
    {40080, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"S&ystem Block Count"},
    {40081, kRadioGroup, L"なし"},
    {40082, kRadio, L"バルーン"},
    {40083, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"&Good Block Count"},
    {40084, kRadioGroup, L"なし"},
    {40085, kRadio, L"バルーン"},
    {40086, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"Mi&nimum Erase Count"},
    {1030, kRadioGroup, L"なし"},
    {40223, kRadio, L"バルーン"},
    {40224, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"&Read Error Rate"},
    {1003, kRadioGroup, L"なし"},
    {40225, kRadio, L"バルーン"},
    {40226, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"Pr&ogram Failure Block Count"},
    {40216, kRadioGroup, L"なし"},
    {40227, kRadio, L"バルーン"},
    {40240, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"Erase &Failure Block Count"},
    {40218, kRadioGroup, L"なし"},
    {40230, kRadio, L"バルーン"},
    {40231, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"Read Fail&ure Block Count"},
    {40219, kRadioGroup, L"なし"},
    {40232, kRadio, L"バルーン"},
    {40233, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"Total Error &BiTS Count"},
    {40220, kRadioGroup, L"なし"},
    {40234, kRadio, L"バルーン"},
    {40235, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"Read Sectors &w/ CBE Count"},
    {40221, kRadioGroup, L"なし"},
    {40236, kRadio, L"バルーン"},
    {40237, kRadio, L"ダイアログ"},
    {kIdStatic, kLeftText, L"Bad Bloc&k Full Flag"},
    {40222, kRadioGroup, L"なし"},
    {40241, kRadio, L"バルーン"},
    {40239, kRadio, L"ダイアログ"},
    {40360, kGroupBox, L"健康状態"},
    {kIdStatic, kLeftText, L"注意の寿命使用率(%)(&1):"},
    {40361, kEdit, L""},
    {40362, kUpDown, L""},
    {kIdStatic, kLeftText, L"異常の寿命使用率(%)(&2):"},
    {40363, kEdit, L""},
    {40364, kUpDown, L""},
    {kIdStatic, kLeftText, L"SATAの注意温度(℃)(&3):"},
    {40365, kEdit, L""},
    {40366, kUpDown, L""},
    {40367, kCheckBox, L"バルーンで通知(&4)"},
    {40368, kCheckBox, L"異常で警告ダイアログ(&5)"},
    {40369, kCheckBox, L"イベントログに記録(&6)"},
    {1, kDefPushButton, L"OK"},
    {2, kPushButton, L"キャンセル"},
}};

// A child page, so a caption or popup style would be wrong. Numbers need to be unique within one
// dialog only: 40098 is a label here and an edit box in the settings. Sample texts such as "hoge"
// are compared as they stand in the template.
const ExpectedDialog kJmfPage = {123, L"", 312, 148, WS_CHILD | WS_VISIBLE, WS_CAPTION | WS_POPUP, true, {
    {1006, kGroupBox, L"Drive Information", 27, 2, 259, 70},
    {40042, kLeftText, L"Serial Number", 36, 12, 45, 10},
    {40049, kCentredText, L"01234567890123456789", 83, 12, 84, 10},
    {40033, kLeftText, L"Firmware Version", 177, 12, 57, 10},
    {40051, kCentredText, L"02.10102", 241, 12, 36, 10},
    {1003, kLeftText, L"Channels", 36, 24, 31, 10},
    {1002, kCentredText, L"0", 83, 24, 17, 10},
    {40093, kLeftText, L"Banks", 118, 24, 20, 10},
    {40096, kCentredText, L"0", 150, 24, 17, 10},
    {40037, kLeftText, L"Firmware Date", 178, 24, 49, 10},
    {40052, kCentredText, L"08/08/25", 241, 24, 36, 10},
    {40164, kLeftText, L"Flash Vendor", 36, 36, 42, 10},
    {1010, kCentredText, L"Unknown", 83, 36, 84, 10},
    {40047, kLeftText, L"Flash Type", 177, 36, 39, 10},
    {40050, kCentredText, L"0", 241, 36, 36, 10},
    {1005, kLeftText, L"Flash ID", 36, 48, 38, 10},
    {40166, kCentredText, L"0x00 0x01 0x02 0x03 0x04 0x05 0x06", 83, 48, 132, 10},
    {1011, kLeftText, L"Flash Name", 36, 60, 38, 10},
    {1012, kCentredText, L"hoge", 83, 60, 142, 10},
    {1001, kGroupBox, L"Attributes", 27, 72, 259, 46},
    {40009, kLeftText, L"Power Cycle Count", 36, 82, 62, 10},
    {40018, kLeftText, L"0", 114, 82, 30, 10},
    {1008, kLeftText, L"ECC Fail Count", 163, 82, 74, 10},
    {1007, kLeftText, L"123456", 247, 82, 30, 10},
    {40098, kLeftText, L"Average Erase Count", 36, 94, 70, 10},
    {40024, kLeftText, L"0", 114, 94, 30, 10},
    {40012, kLeftText, L"Maximum Erase Count", 163, 94, 72, 10},
    {40025, kLeftText, L"0", 247, 94, 30, 10},
    {40015, kLeftText, L"Good Block Count", 36, 106, 57, 10},
    {40027, kLeftText, L"123,456", 114, 106, 30, 10},
    {40014, kLeftText, L"System Block Count", 163, 106, 64, 10},
    {40028, kLeftText, L"0", 247, 106, 30, 10},
    {40148, kGroupBox, L"Last ECC Fail ", 27, 118, 259, 22},
    {40151, kLeftText, L"Channel No.", 36, 128, 45, 10},
    {40157, kCentredText, L"0", 83, 128, 17, 10},
    {40159, kLeftText, L"Bank No.", 117, 128, 32, 10},
    {40161, kCentredText, L"0", 151, 128, 17, 10},
    {40153, kLeftText, L"Address", 186, 128, 30, 10},
    {40160, kCentredText, L"0x00 0x00 0x00", 219, 128, 58, 10},
}};

// Has the same 312 by 148 size as the page above and uses the same numbers for the values both
// show, for example 40049 for the serial number and 40024 for the average erase count. Renumbering
// one of these on a single page would end that match.
const ExpectedDialog kBarefootPage = {125, L"", 312, 148, WS_CHILD | WS_VISIBLE, WS_CAPTION | WS_POPUP, true, {
    {1006, kGroupBox, L"Drive Information", 2, 2, 306, 24},
    {40042, kLeftText, L"Serial Number", 8, 12, 45, 10},
    {40049, kCentredText, L"01234567890123456789", 66, 12, 86, 10},
    {40033, kLeftText, L"Firmware Version", 160, 12, 57, 10},
    {40051, kCentredText, L"12345678", 268, 12, 36, 10},
    {1001, kGroupBox, L"Attributes", 2, 26, 306, 120},
    {40009, kLeftText, L"Power Cycle Count", 8, 36, 62, 10},
    {40018, kLeftText, L"0", 116, 36, 36, 10},
    {40216, kLeftText, L"Power On Hours", 160, 36, 62, 10},
    {40215, kLeftText, L"0", 268, 36, 36, 10},
    {40098, kLeftText, L"Average Erase Count", 8, 48, 70, 10},
    {40024, kLeftText, L"123456", 116, 48, 36, 10},
    {40012, kLeftText, L"Maximum Erase Count", 160, 48, 72, 10},
    {40025, kLeftText, L"123456", 268, 48, 36, 10},
    {40186, kLeftText, L"Minimum Erase Count", 8, 60, 72, 10},
    {40187, kLeftText, L"123456", 116, 60, 36, 10},
    {40188, kLeftText, L"Read Error Rate", 160, 60, 72, 10},
    {40189, kLeftText, L"123456", 268, 60, 36, 10},
    {40190, kLeftText, L"Initial Bad Block Count", 8, 72, 82, 10},
    {40191, kLeftText, L"123456", 116, 72, 36, 10},
    {40192, kLeftText, L"Program Failure Block Count", 160, 72, 90, 10},
    {40193, kLeftText, L"123456", 268, 72, 36, 10},
    {40194, kLeftText, L"Erase Failure Block Count", 8, 84, 90, 10},
    {40195, kLeftText, L"123456", 116, 84, 36, 10},
    {40196, kLeftText, L"Read Failure Block Count", 160, 84, 90, 10},
    {40198, kLeftText, L"123456", 268, 84, 36, 10},
    {40199, kLeftText, L"Total Error Bits Count", 8, 96, 90, 10},
    {40200, kLeftText, L"123,456,789", 108, 96, 44, 10},
    {40201, kLeftText, L"Total Sectors Read with CBE", 160, 96, 95, 10},
    {40202, kLeftText, L"123,456,789", 260, 96, 44, 10},
    {40203, kLeftText, L"Maximum PE Count Specification", 8, 108, 104, 10},
    {40204, kLeftText, L"123456", 116, 108, 36, 10},
    {40205, kLeftText, L"Bad Block Full Flag", 160, 108, 90, 10},
    {40206, kLeftText, L"1,234,567", 268, 108, 36, 10},
    {40207, kLeftText, L"Total Sectors Read", 8, 120, 72, 10},
    {40208, kLeftText, L"12,345,678,901,234", 82, 120, 70, 10},
    {40209, kLeftText, L"Total Sectors Written", 160, 120, 72, 10},
    {40210, kLeftText, L"12,297,696,576,500", 234, 120, 70, 10},
    {40211, kLeftText, L"Total Read Commands", 8, 132, 73, 10},
    {40212, kLeftText, L"12,345,678,901,234", 82, 132, 70, 10},
    {40213, kLeftText, L"Total Write Commands", 160, 132, 73, 10},
    {40214, kLeftText, L"12,345,678,901,234", 234, 132, 70, 10},
}};

// The group boxes of the left column run from 2 to 274 and the one on the right from 278 to 476,
// inside a width of 480. A drop list's height includes its opened list, which is why 1000 starts
// at 154 with height 60 and reaches 214, past the end of its group box at 197.
const ExpectedDialog kOptimizer = {126, L"QXOptimizer v0.2a", 480, 321,
    DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, false, {
    {1011, kGroupBox, L"TEMPフォルダ設定", 2, 2, 272, 84},
    {1006, kPushButton, L"一括変更(&H)", 10, 12, 50, 14},
    {kIdStatic, kCentredText, L"現在の場所", 97, 10, 123, 14},
    {kIdStatic, kLeftText, L"TEMP(ユーザー)(&T)", 10, 26, 55, 14},
    {40137, kPushButton, L"変更", 66, 26, 29, 14},
    {40245, kEdit, L"", 97, 26, 172, 14},
    {kIdStatic, kLeftText, L"TMP(ユーザー)(&U)", 10, 40, 55, 14},
    {40138, kPushButton, L"変更", 66, 40, 29, 14},
    {40247, kEdit, L"", 97, 40, 172, 14},
    {kIdStatic, kLeftText, L"TEMP(システム)(&Y)", 10, 54, 55, 14},
    {40139, kPushButton, L"変更", 66, 54, 29, 14},
    {40249, kEdit, L"", 97, 54, 172, 14},
    {kIdStatic, kLeftText, L"TMP(システム)(&M)", 10, 68, 55, 14},
    {40140, kPushButton, L"変更", 66, 68, 29, 14},
    {40251, kEdit, L"", 97, 68, 172, 14},
    {1007, kGroupBox, L"ディスク設定(&K)", 2, 88, 272, 40},
    {1012, kDropList, L"", 6, 99, 167, 60},
    {1013, kCheckBox, L"書き込みキャッシュ有効(&W)", 10, 114, 90, 10},
    {1014, kCheckBox, L"読み込みキャッシュ有効(&R)", 107, 114, 91, 10},
    {1008, kGroupBox, L"ページングファイル設定", 2, 130, 272, 67},
    {1003, kCheckBox, L"すべてのドライブのページング ファイルのサイズを自動的に管理する(only Vista/7)(&7)", 10, 141, 262, 10},
    {kIdStatic, kLeftText, L"ドライブ(&V):", 7, 154, 31, 13},
    {1000, kDropList, L"", 39, 154, 31, 60},
    {40130, kRadioGroup, L"なし(&N)", 77, 154, 29, 13},
    {40129, kRadio, L"システム管理サイズ(&S)", 107, 154, 77, 13},
    {40131, kRadio, L"カスタム(&C)", 77, 167, 41, 13},
    {kIdStatic, kLeftText, L"初期サイズ(MB)(&I)", 119, 167, 54, 13},
    {40132, kEdit, L"", 173, 167, 41, 13},
    {kIdStatic, kLeftText, L"最大サイズ(MB)(&X)", 119, 180, 54, 13},
    {40133, kEdit, L"", 173, 180, 41, 13},
    {40144, kPushButton, L"全て無効化(&B)", 10, 175, 50, 14},
    {1010, kGroupBox, L"サービス", 2, 198, 272, 42},
    {1009, kLeftText, L"Ind&exing Service", 10, 208, 54, 15},
    {1005, kDropList, L"", 76, 208, 42, 64},
    {1019, kLeftText, L"Super&fetch", 140, 208, 43, 15},
    {40241, kDropList, L"", 186, 208, 42, 64},
    {1017, kLeftText, L"Wind&ows Search", 10, 223, 54, 15},
    {40252, kDropList, L"", 76, 223, 42, 64},
    {kIdStatic, kGroupBox, L"Registry Tweaks", 2, 242, 272, 60},
    {40119, kCheckBox, L"Prefetchを無効化(&P)", 10, 253, 73, 10},
    {40243, kCheckBox, L"SuperFetchを無効化(&D)", 138, 253, 83, 10},
    {40120, kCheckBox, L"8.3形式のファイル名生成を無効化(&8)", 10, 265, 126, 10},
    {40124, kCheckBox, L"ファイルアクセス日時の更新を無効化(&L)", 138, 265, 131, 10},
    {40166, kCheckBox, L"ブートファイルの最適化を無効化(&J)", 10, 277, 117, 10},
    {40125, kCheckBox, L"自動デフラグを無効化(&G)", 138, 277, 85, 10},
    {40122, kCheckBox, L"Large System Cacheを有効化(&Q)", 10, 289, 111, 10},
    {40126, kCheckBox, L"Paged Pool Memoryの制限値を増やす(&Z)", 138, 289, 131, 10},
    {1, kDefPushButton, L"OK", 115, 304, 50, 14},
    {1016, kDefPushButton, L"適用(&A)", 167, 304, 50, 14},
    {2, kPushButton, L"キャンセル", 219, 304, 50, 14},
    {1040, kGroupBox, L"Windowsの状態", 278, 2, 198, 300},
    {kIdStatic, kLeftText, L"Windowsが既に行っていること(&1):", 284, 12, 186, 10},
    {1041, kReadOnlyText, L"", 284, 24, 186, 272},
}};
// clang-format on

const ExpectedDialog* const kDialogs[] = {&kAbout,  &kDriveWindow,  &kSettings,
                                          &kJmfPage, &kBarefootPage, &kOptimizer};


// Reads the dialog without naming a language, which the tests treat as the Japanese one. The
// function returns a value, so it cannot use ASSERT_TRUE; a failed read is reported and the caller
// carries on with whatever was filled in. Callers that index the items therefore compare the count
// first.
DialogTemplate LoadTemplate(int id)
{
    DialogTemplate dialog;
    EXPECT_TRUE(ReadDialogTemplate(ResourceBytes(RT_DIALOG, id), dialog)) << "dialog " << id;
    return dialog;
}

// The parameter is a pointer to a table of static lifetime, so nothing is copied for each test.
// Each TEST_P below runs once for each table in kDialogs: four tests over six dialogs make 24
// runs. A new dialog is covered by adding its table to that array.
class DialogTest : public testing::TestWithParam<const ExpectedDialog*> {};

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogTest, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<const ExpectedDialog*>& info) {
                             // Test names must be unique and made of letters and digits, so the
                             // dialog number serves: 103 becomes "Dialog103". Two tables with the
                             // same number would clash here.
                             return "Dialog" + std::to_string(info.param->id);
                         });

TEST_P(DialogTest, TemplateHoldsEveryControlInOrder)
{
    const ExpectedDialog& expected = *GetParam();
    DialogTemplate dialog = LoadTemplate(expected.id);
    EXPECT_EQ(dialog.caption, expected.caption);
    EXPECT_EQ(dialog.cx, expected.cx);
    EXPECT_EQ(dialog.cy, expected.cy);
    EXPECT_EQ(dialog.typeface, L"Ms Shell Dlg 2");
    EXPECT_EQ(dialog.pointSize, 8);
    // Masking with the required bits and comparing with the same bits demands that each one is
    // set; a plain non-zero test would accept a single one. The forbidden mask must leave nothing.
    EXPECT_EQ(dialog.style & expected.requiredStyle, expected.requiredStyle);
    EXPECT_EQ(dialog.style & expected.forbiddenStyle, 0u);
    // This has to stop the test, because the loop below indexes dialog.items by the length of the
    // expected table.
    ASSERT_EQ(dialog.items.size(), expected.controls.size());
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
        const ExpectedControl& want = expected.controls[i];
        const TemplateItem& item = dialog.items[i];
        // The index is part of the trace because many labels share the number -1 and could not be
        // told apart in a failure message.
        SCOPED_TRACE("control #" + std::to_string(i) + " id " + std::to_string(want.id));
        EXPECT_EQ(item.id, want.id);
        // Window class names are not case sensitive in Windows, so the template may spell them in
        // another case than ClassOfKind.
        EXPECT_TRUE(EqualIgnoringCase(item.className, ClassOfKind(want.kind)));
        // An empty result means the style fits the kind; otherwise the returned text appears in
        // the failure message.
        EXPECT_EQ(StyleMismatch(want.kind, item.style), "");
        if (want.text != nullptr) {
            EXPECT_EQ(item.text, want.text);
        }
        if (want.x != kAnyPlace) {
            EXPECT_EQ(item.x, want.x);
            EXPECT_EQ(item.y, want.y);
            EXPECT_EQ(item.cx, want.cx);
            EXPECT_EQ(item.cy, want.cy);
        }
    }
}

// An empty text counts as ASCII, so the pages without a caption pass the translation check.
bool IsAscii(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

// The English dialog is the Japanese one with its texts translated: the same style, size, font,
// controls, numbers, kinds and places, and every text in plain ASCII.
TEST_P(DialogTest, EnglishTwinHasTheSameControlsAndLayout)
{
    // Both sides come from the resources here, not from the hand-written tables, so this test
    // shows that the two languages agree, while the test above ties the dialog loaded by default
    // to the expected values.
    const DialogTemplate japanese = LoadTemplate(GetParam()->id);
    DialogTemplate english;
    ASSERT_TRUE(ReadDialogTemplate(ResourceBytes(RT_DIALOG, GetParam()->id, qx::test::kEnglish), english));
    EXPECT_EQ(english.style, japanese.style);
    EXPECT_EQ(english.cx, japanese.cx);
    EXPECT_EQ(english.cy, japanese.cy);
    EXPECT_EQ(english.pointSize, japanese.pointSize);
    EXPECT_EQ(english.typeface, japanese.typeface);
    EXPECT_TRUE(IsAscii(english.caption)) << "caption not translated";
    // The loop walks both lists with one index, so a differing count must end the test here.
    ASSERT_EQ(english.items.size(), japanese.items.size());
    for (std::size_t i = 0; i < japanese.items.size(); ++i) {
        const TemplateItem& want = japanese.items[i];
        const TemplateItem& item = english.items[i];
        SCOPED_TRACE("control #" + std::to_string(i) + " id " + std::to_string(want.id));
        EXPECT_EQ(item.id, want.id);
        EXPECT_EQ(item.className, want.className);
        // Styles are compared bit for bit, unlike the masks used against the tables, so a group or
        // tab stop flag set in one language alone is found.
        EXPECT_EQ(item.style, want.style);
        EXPECT_EQ(item.exStyle, want.exStyle);
        // Comparing the four numbers as one list prints the whole rectangle of both sides when any
        // of them differs.
        EXPECT_EQ(std::vector<int>({item.x, item.y, item.cx, item.cy}),
                  std::vector<int>({want.x, want.y, want.cx, want.cy}));
        EXPECT_TRUE(IsAscii(item.text)) << "not translated";
        // IsAscii accepts an empty text, so a translation that was dropped altogether would pass
        // the line above; this one catches it.
        EXPECT_EQ(item.text.empty(), want.text.empty());
    }
}

// GetDlgItem returns a single control for a number, so with a duplicate the other one could not be
// reached through it.
TEST_P(DialogTest, ControlNumbersAreUniqueInTheDialog)
{
    std::set<int> seen;
    // The range binds to a member of the returned object, which keeps that whole temporary alive
    // until the loop ends.
    for (const TemplateItem& item : LoadTemplate(GetParam()->id).items) {
        if (item.id != kIdStatic) {
            EXPECT_TRUE(seen.insert(item.id).second) << "number " << item.id << " used twice";
        }
    }
}

// Pixel rectangle of a dialog-unit rectangle, mapped the way the dialog manager places controls:
// origin and size each scaled on their own.
RECT PixelRect(HWND dialog, int x, int y, int cx, int cy)
{
    // The position is stored in both corners and the size in a rectangle starting at zero, so that
    // each is rounded by itself. With a base unit 6 pixels wide, x = 3 and cx = 3 each map from
    // 4.5 to 5, giving a width of 5; mapping the right edge 6 to 9 would give a width of 4.
    RECT origin = {x, y, x, y};
    RECT size = {0, 0, cx, cy};
    MapDialogRect(dialog, &origin);
    MapDialogRect(dialog, &size);
    return {origin.left, origin.top, origin.left + size.right, origin.top + size.bottom};
}

RECT ClientRectOfChild(HWND dialog, HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    // GetWindowRect answers in screen coordinates. A RECT is laid out as two points, so a count of
    // 2 converts both corners to the dialog's client area, the system PixelRect works in.
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Compares a live control with its table row in pixels. The checks get narrower for kinds that
// Windows sizes itself: an icon is checked for its position alone, a drop list for position and
// width.
void ExpectPlaced(HWND dialog, HWND control, const ExpectedControl& want)
{
    if (want.x == kAnyPlace || want.kind == kUpDown) {
        return;  // up-downs move beside their edit box
    }
    RECT expected = PixelRect(dialog, want.x, want.y, want.cx, want.cy);
    RECT actual = ClientRectOfChild(dialog, control);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    if (want.kind == kIcon) {
        return;  // an icon control takes the icon's size
    }
    EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);
    if (want.kind != kDropList) {  // a combo box's height is its list's
        EXPECT_EQ(actual.bottom - actual.top, expected.bottom - expected.top);
    }
}

TEST_P(DialogTest, CreatesWithEveryControlInPlace)
{
    const ExpectedDialog& expected = *GetParam();
    // The host is declared before the dialog so that it outlives it: locals are destroyed in
    // reverse order, and a page must not lose its parent first.
    ScopedHostWindow host(800, 700);
    // A page has the WS_CHILD style and cannot be created without a parent window; the other
    // dialogs are top-level windows and get none.
    ScopedDialog dialog(expected.id, expected.isPage ? host.Get() : nullptr);
    ASSERT_NE(dialog.Get(), nullptr) << "error " << GetLastError();

    RECT client;
    GetClientRect(dialog.Get(), &client);
    // The size in a template is that of the client area, without caption and frame, so it is
    // compared with GetClientRect and not with the window rectangle.
    RECT size = PixelRect(dialog.Get(), 0, 0, expected.cx, expected.cy);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    EXPECT_EQ(WindowText(dialog.Get()), expected.caption);

    for (const ExpectedControl& want : expected.controls) {
        // GetDlgItem could not tell these labels apart, as they share one number.
        if (want.id == kIdStatic) {
            continue;
        }
        SCOPED_TRACE("id " + std::to_string(want.id));
        HWND control = GetDlgItem(dialog.Get(), want.id);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(EqualIgnoringCase(WindowClass(control), ClassOfKind(want.kind))) << WindowClass(control).size();
        // An icon's text in the table, such as "#107", names a resource and is not the text of the
        // created window.
        if (want.text != nullptr && want.kind != kIcon) {
            wchar_t text[512] = {};
            GetDlgItemTextW(dialog.Get(), want.id, text, 512);
            EXPECT_EQ(std::wstring(text), want.text);
        }
        ExpectPlaced(dialog.Get(), control, want);
    }
}

// Our own layout of the settings dialog: everything inside the dialog, nothing on top of
// anything else, and each control either wholly inside a group box or clear of it.
bool Overlap(const TemplateItem& a, const TemplateItem& b)
{
    // The comparisons are strict, so controls that merely touch do not overlap: one at x = 10 with
    // width 50 ends at 60, and a neighbour starting at 60 fails 60 < 60.
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

// Shared edges are allowed, so a control may lie flush against the border of the outer rectangle.
bool Inside(const TemplateItem& inner, const TemplateItem& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

bool IsGroupBox(const TemplateItem& item)
{
    // The button types are numbers held in the low bits, not separate flags: BS_GROUPBOX is 7 and
    // BS_AUTOCHECKBOX is 3. Without the mask and the comparison, a check box would pass as a group
    // box.
    return EqualIgnoringCase(item.className, L"Button") && (item.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// An up-down covers the right end of the edit it is attached to.
bool IsUpDownOf(const TemplateItem& spin, const TemplateItem& edit, const TemplateItem* before)
{
    // The edit must be the very item before the up-down, compared by address, so an up-down lying
    // over some other edit still counts as an overlap.
    return EqualIgnoringCase(spin.className, UPDOWN_CLASSW) && before == &edit && Inside(spin, edit);
}

// Takes each control against each other one, so a pair is seen in both orders. That lets the
// branch for plain controls ignore a group box in the role of a, since the swapped pair puts it in
// the role of b.
TEST(SettingsLayout, ControlsNeitherOverlapNorCrossGroupBoxes)
{
    DialogTemplate dialog = LoadTemplate(115);
    TemplateItem whole;
    whole.cx = dialog.cx;
    whole.cy = dialog.cy;
    for (const TemplateItem& a : dialog.items) {
        SCOPED_TRACE(testing::Message() << "control at " << a.x << "," << a.y);
        // The items lie side by side in memory, so the address before a is the control listed
        // before it; the first has none.
        const TemplateItem* buddy = &a == &dialog.items.front() ? nullptr : &a - 1;
        EXPECT_TRUE(Inside(a, whole));
        EXPECT_GE(a.x, 4);
        // Leaves a margin of 4 units on the right as on the left: in a dialog 270 wide, a control
        // may end at 266 at most.
        EXPECT_LE(a.x + a.cx, dialog.cx - 4);
        for (const TemplateItem& b : dialog.items) {
            if (&a == &b) {
                continue;
            }
            // Against a group box there are three good cases: a is clear of it, a lies wholly
            // within it, or a is itself a group box that encloses it. A partial overlap fits none
            // of them.
            if (IsGroupBox(b)) {
                EXPECT_TRUE(!Overlap(a, b) || Inside(a, b) || (IsGroupBox(a) && Inside(b, a)))
                    << "crosses the group box at " << b.x << "," << b.y;
            } else if (!IsGroupBox(a) && !(IsUpDownOf(a, b, buddy) || IsUpDownOf(b, a, &b - 1))) {
                EXPECT_FALSE(Overlap(a, b)) << "overlaps the control at " << b.x << "," << b.y;
            }
        }
    }
}

// Finds the alert rows by their pattern, a label followed by three radio buttons inside the group
// box 40060, and checks that the rows go downwards and that each reads from left to right on one
// line.
TEST(SettingsLayout, AlertRowsStandInOrderWithTheirRadiosOnOneLine)
{
    DialogTemplate dialog = LoadTemplate(115);
    const TemplateItem* group = nullptr;
    for (const TemplateItem& item : dialog.items) {
        group = item.id == 40060 ? &item : group;
    }
    ASSERT_NE(group, nullptr);
    int previousY = group->y;
    int rows = 0;
    // Adding to i, instead of subtracting 3 from the unsigned size, keeps the condition right for
    // a list of fewer than three items.
    for (std::size_t i = 0; i + 3 < dialog.items.size(); ++i) {
        // The row is recognised by its first radio button, whose text means "none". Requiring it
        // to lie in the alert group keeps out the same text used elsewhere.
        const TemplateItem& none = dialog.items[i + 1];
        if (none.text != L"なし" || !Inside(none, *group)) {
            continue;
        }
        const TemplateItem& label = dialog.items[i];
        const TemplateItem& balloon = dialog.items[i + 2];
        const TemplateItem& box = dialog.items[i + 3];
        SCOPED_TRACE(label.text);
        EXPECT_GT(none.y, previousY);
        EXPECT_EQ(balloon.y, none.y);
        EXPECT_EQ(box.y, none.y);
        EXPECT_LT(label.x + label.cx, none.x);
        EXPECT_LT(none.x, balloon.x);
        EXPECT_LT(balloon.x, box.x);
        // Label and radio button may differ in height, so their middles are compared: a label at
        // 20 with height 8 and a button at 19 with height 10 both have their middle at 24. One
        // unit of difference is allowed for the halving of odd heights.
        EXPECT_LE(std::abs((label.y + label.cy / 2) - (none.y + none.cy / 2)), 1);
        previousY = none.y;
        ++rows;
    }
    // Without the count the test would also pass if no row were recognised. A new alert row in the
    // settings needs this number and the table raised.
    EXPECT_EQ(rows, 13);
}

bool Checked(HWND dialog, int id)
{
    // A box in the indeterminate state counts as not checked.
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

TEST(SettingsRuntime, EachAlertRowIsItsOwnRadioGroup)
{
    ScopedDialog dialog(115);
    ASSERT_NE(dialog.Get(), nullptr);
    // BM_CLICK may have no effect on a button in a dialog that is not active, so the window is
    // shown before the clicks.
    ShowWindow(dialog.Get(), SW_SHOW);
    SendDlgItemMessageW(dialog.Get(), 40088, BM_CLICK, 0, 0);  // Maximum Erase Count: balloon
    SendDlgItemMessageW(dialog.Get(), 40092, BM_CLICK, 0, 0);  // Average Erase Count: dialog
    SendDlgItemMessageW(dialog.Get(), 40239, BM_CLICK, 0, 0);  // Bad Block Full Flag: dialog
    // The second click in the same row must clear 40239, while the choices made in the two other
    // rows must stay.
    SendDlgItemMessageW(dialog.Get(), 40241, BM_CLICK, 0, 0);  // Bad Block Full Flag: balloon
    EXPECT_TRUE(Checked(dialog.Get(), 40088));
    EXPECT_TRUE(Checked(dialog.Get(), 40092));
    EXPECT_TRUE(Checked(dialog.Get(), 40241));
    EXPECT_FALSE(Checked(dialog.Get(), 40239));

    SendDlgItemMessageW(dialog.Get(), 1015, BM_CLICK, 0, 0);   // Maximum Erase Count used
    SendDlgItemMessageW(dialog.Get(), 40103, BM_CLICK, 0, 0);  // last days
    EXPECT_TRUE(Checked(dialog.Get(), 1015));
    EXPECT_TRUE(Checked(dialog.Get(), 40103));
    EXPECT_TRUE(Checked(dialog.Get(), 40088)) << "a radio outside the row changed it";
    // An edit and an up-down stand between 40102 and 40103 in the template. This click clears
    // 40103 only if neither of them starts a new group.
    SendDlgItemMessageW(dialog.Get(), 40102, BM_CLICK, 0, 0);  // last count
    EXPECT_FALSE(Checked(dialog.Get(), 40103));
}

TEST(SettingsRuntime, UpDownsAreAttachedToTheEditBeforeThem)
{
    ScopedDialog dialog(115);
    ASSERT_NE(dialog.Get(), nullptr);
    // Each pair names an up-down and the edit listed right before it in the settings table. A new
    // up-down has to be added here as well to be covered.
    const struct {
        int spin, edit;
    } kPairs[] = {{40062, 1000}, {40107, 40098}, {40106, 1016},  {40112, 40104}, {40113, 40105},
                  {1010, 1005},  {40362, 40361}, {40364, 40363}, {40366, 40365}};
    for (const auto& pair : kPairs) {
        SCOPED_TRACE(pair.spin);
        HWND spin = GetDlgItem(dialog.Get(), pair.spin);
        HWND edit = GetDlgItem(dialog.Get(), pair.edit);
        // Asks the control itself which window it is attached to, so a wrong pairing shows even if
        // the two happen to stand side by side.
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), edit);
        // The up-down sits at the edit's right end, in the same row.
        RECT spinRect, editRect;
        GetWindowRect(spin, &spinRect);
        GetWindowRect(edit, &editRect);
        EXPECT_EQ(spinRect.top, editRect.top);
        // In the template the up-down covers the end of its edit, but on the live dialog the two
        // stand next to each other; 2 pixels are allowed for the borders.
        EXPECT_LE(std::abs(spinRect.left - editRect.right), 2);
        // It writes plain integers into its edit box.
        SendMessageW(spin, UDM_SETRANGE32, 1, 9999999);
        // The range comes first because a position outside it is cut to its limits. The value
        // 1234567 needs more than 16 bits and would show a thousands separator if the control
        // added one.
        SendMessageW(spin, UDM_SETPOS32, 0, 1234567);
        EXPECT_EQ(WindowText(edit), L"1234567");
    }
}

TEST(OptimizerRuntime, PageFileRadiosFormOneGroup)
{
    ScopedDialog dialog(126);
    ASSERT_NE(dialog.Get(), nullptr);
    ShowWindow(dialog.Get(), SW_SHOW);
    SendDlgItemMessageW(dialog.Get(), 40131, BM_CLICK, 0, 0);
    // A click on a check box between the radio clicks shows that the two do not affect each other.
    // One click gives a checked box because the dialog is fresh and the box starts unchecked.
    SendDlgItemMessageW(dialog.Get(), 1013, BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(dialog.Get(), 40131));
    EXPECT_TRUE(Checked(dialog.Get(), 1013)) << "check boxes change their own state";
    SendDlgItemMessageW(dialog.Get(), 40129, BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(dialog.Get(), 40129));
    EXPECT_FALSE(Checked(dialog.Get(), 40131));
    // With this click each of the three buttons has been chosen once, and the one chosen before it
    // must be clear again.
    SendDlgItemMessageW(dialog.Get(), 40130, BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(dialog.Get(), 40130));
    EXPECT_FALSE(Checked(dialog.Get(), 40129));
}

}  // namespace
