/*
 * Holds the optimiser's messages as two constant tables, one per language, and hands out a
 * reference to one of them. Both tables fill OptimizerMessages by position, so a text added to the
 * struct needs its place in each. The tables last as long as the program, so callers may keep the
 * reference.
 */
#include "optimizer/optimizer_texts.h"

namespace {

// The order is that of the struct's fields. Nearly all are plain wide strings, so two swapped
// entries still compile and show the wrong text. Adjacent literals without a comma form one text,
// as in the registry warnings.
const OptimizerMessages kJapanese = {
    L"設定に成功しました。変更を反映するためには、再起動が必要です。",
    L"以上の設定に失敗しました。バグ報告をお願いします。",
    L"最大値には初期値以上の値を設定してください",
    L"ページングファイルのサイズは1以上の整数で指定してください",
    L"フォルダを選択して下さい",
    L"このプログラムはレジストリを操作します。実行前にかならずレジストリのバックアップを取るか、"
    L"復元ポイントを作成してください。\n(このメッセージを今後表示させないようにするには、「はい」を押してください。)",
    L"この機能はレジストリを操作します。実行前にかならずレジストリのバックアップを取るか、"
    L"復元ポイントを作成してください。\n(このメッセージを今後表示させないようにするには、「はい」を押してください。)",
    {L"自動", L"手動", L"無効"},
    L"次のフォルダはTEMPフォルダとして使えません。何も変更していません。",
    {L"TEMP(システム)", L"TMP(システム)", L"TEMP(ユーザー)", L"TMP(ユーザー)"},
    {L"不明な環境変数があります", L"ドライブがありません", L"フォルダではありません", L"作成できません",
     L"書き込めません"},
    L"次の変更には代償があります。適用しますか?",
    L"すべてのドライブでページングファイルなし: 使えるメモリが物理メモリの量までになり、足りなくなるとアプリケーションが"
    L"終了させられることがあります。クラッシュダンプも保存されなくなります。",
    L": 書き込みキャッシュ無効: 書き込みが大幅に遅くなり、SSDへの小さな書き込みが増えます。",
    L"Windows Search 無効: スタートメニューやエクスプローラーの検索がインデックスを使えず、遅くなります。",
    L"SysMain 無効: アプリケーションの起動が遅くなることがあります。SSDにはWindowsが自ら合わせるため、得るものは"
    L"ほとんどありません。",
    L"SysMain(&F)",
};

// The write cache text starts with a colon because the disk's display name goes in front of it.
const OptimizerMessages kEnglish = {
    L"The settings were applied. Restart Windows for the changes to take effect.",
    L"The settings above could not be applied. Please report this as a bug.",
    L"Set a maximum size no smaller than the initial size",
    L"Give the paging file sizes as whole numbers of 1 or more",
    L"Select a folder",
    L"This program changes the registry. Before you go on, back up the registry or create a "
    L"restore point.\n(Press \"Yes\" if this message should not be shown again.)",
    L"This function changes the registry. Before you go on, back up the registry or create a "
    L"restore point.\n(Press \"Yes\" if this message should not be shown again.)",
    {L"Auto", L"Manual", L"Disabled"},
    L"These folders cannot be TEMP folders. Nothing was changed.",
    {L"TEMP (system)", L"TMP (system)", L"TEMP (user)", L"TMP (user)"},
    {L"it holds an unknown environment variable", L"there is no such drive", L"it is not a folder",
     L"it cannot be created", L"it cannot be written to"},
    L"These changes have a cost. Apply them?",
    L"No page file on any drive: programs can commit no more memory than the RAM and may be ended when it runs "
    L"out, and no crash dump can be written.",
    L": write cache off: writes become much slower, and the SSD gets more small writes.",
    L"Windows Search disabled: searching from Start and Explorer works without the index and is slow.",
    L"SysMain disabled: programs may start more slowly; Windows already tunes it for SSDs, so little is gained.",
    L"SysMain (&F)",
};

}  // namespace

const OptimizerMessages& OptimizerMessagesIn(UiLanguage language)
{
    // Any language other than kEnglish gets the Japanese texts, so a further language would need
    // its own case here.
    return language == UiLanguage::kEnglish ? kEnglish : kJapanese;
}

const OptimizerMessages& CurrentOptimizerMessages()
{
    // The language is asked for at each call; a reference taken earlier stays with its table.
    return OptimizerMessagesIn(CurrentUiLanguage());
}
