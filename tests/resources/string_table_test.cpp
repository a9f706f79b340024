// Every text of the string table loads as exactly the UTF-16 text the programs show. The
// expected texts are written out here by hand as wide literals, so a
// mistake in the resource script's encoding or escapes shows up as a difference.
#include "tests/resources/resource_test_support.h"
#include "util/localized_resource_win.h"
#include "util/ui_language.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

// One row of the hand-written table: a string id and the Japanese text it must load as. Three
// tests loop over these rows, so a new string needs a row here, an English twin in the resource
// and a wider id range in the coverage test.
struct ExpectedString {
    int id;
    const wchar_t* text;
};

// clang-format off
const ExpectedString kStrings[] = {
    {109, L"QXMONITOR"},
    {40000, L"QXMonitor"},
    {40001, L"Version 0.4c"},
    {40002, L"QXMonitor 0.4c: SSD health monitor with life span estimate and optimiser"},
    {40003, L"Maximum Erase Count: ブロックごとの最大消去回数を表します。JMF601/JMF602コントローラは、Maximum Erase CountとAverage Erase Countの差が一定値以上に開かないようにスタティックウェアレベリングを行います。Barefootコントローラ搭載SSDでは、この数値が非常に大きくなることがあります。"},
    {40004, L"Average Erase Count: ブロックごとの平均消去回数を表します。この値が書き換え限界数(MLC:10,000回,SLC:100,000回程度)に近づいてきたら、買い替えを検討してください。"},
    {40005, L"Good Block Count: SSD内の使用可能なブロック数を表します。(Good Block Count)-(System Block Count)の値が、OSから記憶領域として利用できるブロック数です。"},
    {40006, L"System Block Count: SSDがシステム領域(空き領域)として扱うブロックの数を表します。これらのブロック中、最も消去回数が少ないブロックに書き込みを行うことでダイナミックウェアレベリングを実現しています。また、この値が一定値を下回るとそのSSDは利用不可能となります。"},
    {40007, L"Power Cycle Count: 電源投入回数を表します。この数値は不正確な例が多いようです。"},
    {40008, L"ECC Fail Count: SSDはECC(Error Check and Correct)という仕組みを用い、データの破損を検出、訂正します。ECCによっても訂正不可能なエラーが発生した場合、この値が増加し、Good/System Block Countがそれぞれ減少するようです。この値が更新された場合、念のためチェックディスクを実行してください。"},
    {40009, L"Channels: コントローラが同時にアクセスするフラッシュチップの数を表します。"},
    {40010, L"Banks: NANDフラッシュが何セットあるかを表します。例えば、Channels=8, Banks=2のとき、SSD全体では8x2=16個のフラッシュが搭載されています。"},
    {40011, L"Flash Type: NANDフラッシュの種類を表します。MLCは廉価で大容量、SLCは書き換え耐性が高いという特徴があります。"},
    {40012, L"Serial Number: 製品のシリアルナンバーです。"},
    {40013, L"Firmware Version: ファームウェアのバージョンを表します。"},
    {40014, L"Firmware Date: ファームウェアの更新日です。"},
    {40015, L"Bank No: 最後にECCの失敗が発生したフラッシュのBank番号です。"},
    {40016, L"Channel No: 最後にECCの失敗が発生したフラッシュのChannel番号です。"},
    {40017, L"Address: 最後にECCの失敗が発生したフラッシュ上のアドレスです。"},
    {40018, L"Flash ID: NANDフラッシュチップの型番を表すIDです。1つのIDに対し、複数のFLASHチップが該当することもあります。"},
    {40019, L"Flash Vendor:NANDフラッシュチップのベンダーを表します。"},
    {40020, L"TEMPフォルダの場所を変更することができます。\nTEMPフォルダとは、いくつかのアプリケーションが一時作業領域として使用するフォルダです。SSD以外のディスクにTEMPフォルダを移動することにより、SSDに対する読み書きを減らすことができます。4つのフォルダのいずれが使われるかは、個々のアプリケーションごとに異なります。"},
    {40021, L"ディスクごとの書き込み・読み込みキャッシュの設定を変更できます。\n通常は有効のままにしてください。書き込みキャッシュを無効にすると書き込みが大幅に遅くなり、SSDへの小さな書き込みが増えます。Windowsの既定も有効です(デバイスマネージャーのディスクの「ポリシー」)。\n読み込みキャッシュは、チップセットによっては設定を変更できません。"},
    {40022, L"ドライブごとのページングファイルの設定を変更できます。\nページングファイルとは、Windowsがメモリの替わりとして使用するディスク領域です。今日のSSDはその書き込みに十分耐え、Windowsが書き込む量もわずかです。システム管理サイズのままをお勧めします。\nすべてのドライブでなしにすると、使えるメモリが物理メモリの量までになり、クラッシュダンプも保存されなくなります。"},
    {40023, L"Prefetchとは、Windowsやアプリケーションの起動を高速化するため、事前に利用が予測されるデータをストレージからメモリに読み込んでおく仕組みです。\n<無効化のメリット> 起動時の読み込みがわずかに減ります。\n<無効化のデメリット> 起動が遅くなることがあります。Windows 8以降はSSDを見分けて自ら調整するため、無効にする理由はほとんどありません。値がないときWindowsはPrefetchを使います。\nレジストリキー: HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters\\Enableprefetcher\nチェック時:0に設定"},
    {40024, L"8.3形式のファイル名とは、MS-DOSとの互換性を持たせるために作成される短いファイル名です。\n<無効化のメリット> ファイル作成時の書き込みが減ります。\n<無効化のデメリット> 8.3形式のファイル名を用いる古いアプリケーションが動作しないことがあります。Windows 8以降の既定(2)はボリュームごとに決まり、チェックを外すと開いたときの値(またはこの既定)に戻します。\nレジストリキー: HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem\\NtfsDisable8dot3nameCreation\nチェック時:1に設定"},
    {40025, L"各ファイルごとの最終アクセス日時を記録するかどうかに関する設定です。\n<無効化のメリット> SSDに対する書き込みを減らすことができます。\n<無効化のデメリット> ファイルへの最終アクセス日時を取得することができなくなります。Windows 10 1803以降はWindowsが管理します(0x80000002、下位ビットが1のとき無効)。チェックを外すと開いたときの値(またはこの既定)に戻します。\nレジストリキー: HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem\\NtfsDisableLastAccessUpdate\nチェック時:1に設定"},
    {40026, L"アイドル時の自動デフラグ(ファイル配置の最適化)に関する設定です。\n<無効化のメリット> アイドル時のSSDに対するバックグラウンドでの読み書きを減らすことができます。\n<無効化のデメリット> Windows 7以降はSSDをデフラグの対象から外し、Windows 8以降の「ドライブの最適化」はSSDにTRIMを送ります。このチェックが効くのはXPとVistaです。\nレジストリキー: HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout\\EnableAutoLayout\nチェック時:0に設定"},
    {40027, L"アイドル時のブートファイルの自動整列に関する設定です。\n<無効化のメリット> アイドル時のSSDに対するバックグラウンドでの読み書きを減らすことができます。\n<無効化のデメリット> ブートに関係するファイルの自動整列が行われなくなります。Windows 7以降はSSDでは自ら整列しません。\nレジストリキー: HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction\\Enable\nチェック時:Nに設定"},
    {40028, L"System Cacheとは、遅延書き込みに用いられるメモリキャッシュのことです。\n<有効化のメリット> メモリキャッシュが増えるため、遅延書き込みが効果的になります。\n<有効化のデメリット> メモリ使用量が増加します。Windows XPでのみ設定できます。\nレジストリキー: HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\LargeSystemCache\nチェック時:1に設定"},
    {40029, L"<<調査中>>\nレジストリキー: HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem\\NtfsMemoryUsage\nチェック時:2に設定"},
    {40030, L"サービスの状態を変更することができます。設定が”自動”の場合、そのサービスはWindows起動と同時に開始されます。”手動”の場合、他のアプリケーションやサービスに呼び出されたときに開始されます。”無効”の場合、サービスは開始されません。\nインストールされていないサービスは、コンボボックスが無効になります。"},
    {40031, L"Power On Hours: 電源投入時間を表します。"},
    {40032, L"Minimum Erase Count: ブロックごとの最小消去回数を表します。"},
    {40033, L"Raw Read Error Rate: この値が何を示すかは不明です。"},
    {40034, L"Initial Bad Block Count: 製造過程で発生した不良ブロックの数を表します。"},
    {40035, L"Program Failure Block Count: データ書き込みに失敗したブロック数を表します。"},
    {40036, L"Erase Failure Block Count: データ消去に失敗したブロック数を表します。"},
    {40037, L"Read Failure Block Count: データ読み込みに失敗したブロック数を表します。"},
    {40038, L"Total Count of Error Bits from Flash: フラッシュへの読み書き時のエラービットの総数です。"},
    {40039, L"Total Count of Read Sectors with Correctable Bit Errors: エラー訂正を伴って読み込まれたセクタの総数を表します。"},
    {40040, L"Maximum Program/Erase Count Specification: このSSDに搭載されているフラッシュの書き換え可能回数を表します。Average Erase Countがこの値に到達した時が寿命と定義されています。通常、この値はMLCの場合10,000、SLCの場合100,000ですが、ファームウェアバージョンが1571(Vertex1.3)以前の場合、逆の値が設定されていることがあります。"},
    {40041, L"Bad Block Full Flag: この値が何を示すかは不明です。多数のブロックが破損し、予備ブロックが払底したとき、この値が更新される可能性があります。"},
    {40042, L"Total Count of Read Sectors: ホストから読み込まれたセクタ(512Bytes)の総数を表します。"},
    {40043, L"Total Count of Write Sectors: ホストから書き込まれたセクタ(512Bytes)の総数を表します。"},
    {40044, L"Total Count of Read Commands: ホストからの読み込み命令の総数を表します。"},
    {40045, L"Total Count of Write Commands: ホストからの読み込み命令の総数を表します。"},
    {40046, L"Flash Name: このSSDに搭載されているフラッシュの型番を表します。"},
    {40047, L"SuperFetch(Windows 10 1809以降はSysMain)とは、Windowsやアプリケーションの起動を高速化するため、利用が予測されるデータを事前にメモリに読み込んでおくサービスです。\n<無効化のメリット> SSDに対するバックグラウンドでの読み込みを減らすことができます。\n<無効化のデメリット> 起動が遅くなることがあります。Windows 8以降はSSDに合わせて自ら動作を抑えるため、得るものはほとんどありません。\nレジストリキー: HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\SysMain\\Start\n「無効」で4に設定"},
    {40048, L"SuperFetchの動作を決めるレジストリ値(EnableSuperfetch)です。Windows 7まで使われ、Windows 8以降はSysMainサービスの設定が決めます。\n<無効化のメリット> SSDに対する読み込みを減らすことができます。\n<無効化のデメリット> アプリケーションの起動が若干遅くなることがあります。値がないときWindowsはSuperFetchを使います。"},
    {40049, L"インデックスサービスは、ファイルにインデックスをつけ、ファイルの検索を高速化するためのサービスです。\n<無効化のメリット> SSDに対するバックグラウンドでの読み書きを減らすことができます。\n<無効化のデメリット> Windowsのファイル検索が遅くなります。検索機能を頻繁に使用する場合は有効のままにしてください。"},
    {40050, L"Windows Searchは、ファイルやメールの索引(インデックス)を作り、スタートメニューやエクスプローラーの検索を高速にするサービスです。\n<無効化のメリット> SSDに対するバックグラウンドでの読み書きを減らすことができます。\n<無効化のデメリット> 検索がインデックスを使えず、大幅に遅くなります。Outlookの検索も遅くなります。検索を使う場合は有効のままにしてください。"},
};
// clang-format on

using qx::test::kEnglish;
using qx::test::StoredString;

// Each string is read twice: raw from the Japanese table, then through the loader the programs
// use. A row that fails in the second check alone points at the loader or its buffer, not at the
// script. With a buffer of 1000, a text over 999 characters would come back cut and fail there.
TEST(StringTable, EveryStringLoadsExactly)
{
    // The chosen language is state of the whole process and steers LoadLocalizedString, so it is
    // set here instead of relying on which test ran before. StoredString does not need it, since
    // its language is a parameter that defaults to Japanese.
    SetCurrentUiLanguage(UiLanguage::kJapanese);
    for (const ExpectedString& expected : kStrings) {
        // Puts the id into each failure message of this round; the compared texts alone would not
        // say which row differs.
        SCOPED_TRACE(expected.id);
        // The left side is a std::wstring, so this compares characters and not pointers.
        EXPECT_EQ(StoredString(expected.id), expected.text);

        // As the programs load it, with the 1000-character buffer the tooltip code uses.
        EXPECT_EQ(LoadLocalizedString(GetModuleHandleW(nullptr), static_cast<UINT>(expected.id), 1000),
                  expected.text);
    }
}

// True when each character is below 0x80. An empty text passes too, so a caller has to rule out a
// missing string first.
bool IsAscii(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

// Counts the places where part begins in text. The search resumes one character after each hit, so
// overlapping hits count as well: "aa" is found twice in "aaa". An empty part would be found at
// each position and at the end, giving the length plus one.
std::size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Every string has an English twin of the same number: plain ASCII, with as many line breaks
// and the same registry key, and the very same text where the Japanese one is English already.
TEST(StringTable, EveryStringHasAnEnglishTwin)
{
    for (const ExpectedString& expected : kStrings) {
        SCOPED_TRACE(expected.id);
        const std::wstring english = StoredString(expected.id, kEnglish);
        // Has to come before the ASCII check, which an empty string would pass. Being an ASSERT,
        // it ends the test at the first missing twin, and later rows are not looked at in that
        // run.
        ASSERT_FALSE(english.empty());
        EXPECT_TRUE(IsAscii(english)) << "not translated";
        // Equal counts keep the paragraphs of both languages in step, for example a heading line,
        // a merit, a drawback, the key and the value.
        EXPECT_EQ(CountOf(english, L"\n"), CountOf(expected.text, L"\n"));
        const std::wstring japanese = expected.text;
        const std::size_t key = japanese.find(L"HKEY_LOCAL_MACHINE");
        if (key != std::wstring::npos) {
            // Cuts the key from its root name up to the line break, which is left out. When no
            // break follows, find gives npos, the length becomes huge and substr stops at the end
            // of the text. Only the first key in a text is taken, and the twin may hold it at
            // another place.
            const std::wstring path = japanese.substr(key, japanese.find(L'\n', key) - key);
            EXPECT_NE(english.find(path), std::wstring::npos) << "registry key differs";
        }
        // Holds for ids 109 and 40000 to 40002, the names and version texts. They have nothing to
        // translate, so both languages must agree to the letter.
        if (IsAscii(expected.text)) {
            EXPECT_EQ(english, expected.text);
        }
    }
    // The first id past the range must be missing in English too; StoredString reports that as an
    // empty text.
    EXPECT_EQ(StoredString(40051, kEnglish), L"");
}

// The language the process chose picks the table; a string cut as LoadStringW cuts it.
TEST(StringTable, LoadsInTheChosenLanguage)
{
    // The module of the running test program, which carries the string tables itself.
    const HINSTANCE module = GetModuleHandleW(nullptr);
    SetCurrentUiLanguage(UiLanguage::kEnglish);
    EXPECT_EQ(LoadLocalizedString(module, 40012, 1000), L"Serial Number: the product's serial number.");
    // The buffer size counts the terminating null, so 7 leaves room for six characters: "Serial"
    // without the space after it.
    EXPECT_EQ(LoadLocalizedString(module, 40012, 7), L"Serial");
    EXPECT_EQ(LoadLocalizedString(module, 40051, 1000), L"");
    // Switching back within one process shows that the loader asks for the language on each call
    // and keeps no earlier answer. It also leaves Japanese set for whatever runs next.
    SetCurrentUiLanguage(UiLanguage::kJapanese);
    EXPECT_EQ(LoadLocalizedString(module, 40012, 1000), L"Serial Number: 製品のシリアルナンバーです。");
}

// Guards the table above, not the resource: a row dropped by mistake would otherwise just mean one
// string less to compare. Id 109 lies outside the run and is covered only by having its row.
TEST(StringTable, CoversTheWholeRangeAndNothingBeside)
{
    // Both ends are included, which makes 51 ids. Each is searched for in the whole table, so the
    // order of the rows does not matter.
    for (int id = 40000; id <= 40050; ++id) {
        bool listed = false;
        for (const ExpectedString& expected : kStrings) {
            listed = listed || expected.id == id;
        }
        EXPECT_TRUE(listed) << id;
    }
    // The neighbours on both sides must not exist. Adding string 40051 to the script fails here
    // until the range, the table and the other checks on that id are moved along.
    EXPECT_EQ(StoredString(40051), L"");
    EXPECT_EQ(StoredString(39999), L"");
}

// Looks at one text that has both line breaks and a registry path, the two places where an escape
// in the script can go wrong.
TEST(StringTable, LineBreaksAndBackslashesAreSingleCharacters)
{
    std::wstring prefetch = StoredString(40023);
    EXPECT_NE(prefetch.find(L"\nチェック時"), std::wstring::npos) << "no line break before the value";
    EXPECT_NE(prefetch.find(L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet"), std::wstring::npos);
    // The literal is two characters, a backslash and a small n. The search is only meaningful
    // because no part of this key's path starts with a small n; a path that had one would match
    // without any broken line break.
    EXPECT_EQ(prefetch.find(L"\\n"), std::wstring::npos) << "a line break stored as backslash and n";
}

// The about text is stored twice, in string 40002 and in control 1002 of dialog 103, and this
// keeps the two equal. The dialog procedure handles nothing, so the text read is the template's
// own.
TEST(StringTable, AboutBoxShowsTheAboutString)
{
    qx::test::ScopedDialog about(103);
    // Stops here when the dialog could not be created, as the next line needs its window to find
    // the control.
    ASSERT_NE(about.Get(), nullptr);
    EXPECT_EQ(qx::test::WindowText(GetDlgItem(about.Get(), 1002)), StoredString(40002));
}

}  // namespace
