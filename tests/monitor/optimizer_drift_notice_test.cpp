/*
 * Checks when the notice about settings that changed back is given and what it says. The caller
 * passes the signature of the finding last told, and no text comes back if it matches the present
 * one.
 */
#include "monitor/optimizer_drift_notice.h"

#include <gtest/gtest.h>

namespace {

TEST(OptimizerDriftNotice, ToldOncePerFindingInTheUsersLanguage)
{
    EXPECT_FALSE(DriftNoticeText(std::nullopt, "", UiLanguage::kJapanese)) << "nothing changed back";
    SettingsDrift drift{L"QXOptimizer_undo_2027-Jan-02_10-00-00.reg",
                        {MissingUndoValue(RegistryRoot::kLocalMachine, L"SYSTEM\\A", L"B"),
                         MissingUndoValue(RegistryRoot::kLocalMachine, L"SYSTEM\\A", L"C")}};
    EXPECT_EQ(DriftNoticeText(drift, "", UiLanguage::kJapanese),
              L"最適化した設定のうち2件が、変更前の値に戻っています(Windowsの更新などによるものです)。"
              L"ここをクリックすると最適化の画面を開きます。");
    EXPECT_EQ(DriftNoticeText(drift, "an older finding", UiLanguage::kEnglish),
              L"2 of the settings the optimiser changed are back to what they were before (after an update of "
              L"Windows, for instance). Click here to open the optimiser.");
    // The signature of the same finding suppresses the notice, whatever the language.
    EXPECT_FALSE(DriftNoticeText(drift, DriftSignature(drift), UiLanguage::kEnglish)) << "told already";
    // A Windows balloon text holds 256 characters with its terminator.
    EXPECT_LE(DriftNoticeText(drift, "", UiLanguage::kEnglish)->size(), 255u) << "fits a balloon";
    drift.changedBack.pop_back();
    // The signature covers the values as well as the undo file.
    EXPECT_TRUE(DriftNoticeText(drift, DriftSignature(SettingsDrift{drift.undoFile, {}}), UiLanguage::kEnglish))
        << "another finding of the same file";
}

}  // namespace
