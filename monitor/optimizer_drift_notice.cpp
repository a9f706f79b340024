#include "monitor/optimizer_drift_notice.h"

std::optional<std::wstring> DriftNoticeText(const std::optional<SettingsDrift>& drift, const std::string& toldLast,
                                            UiLanguage language)
{
    if (!drift || DriftSignature(*drift) == toldLast) {
        return std::nullopt;
    }
    const std::wstring count = std::to_wstring(drift->changedBack.size());
    if (language == UiLanguage::kEnglish) {
        return count + L" of the settings the optimiser changed are back to what they were before (after an update "
                       L"of Windows, for instance). Click here to open the optimiser.";
    }
    return L"最適化した設定のうち" + count +
           L"件が、変更前の値に戻っています(Windowsの更新などによるものです)。ここをクリックすると最適化の画面を開きます。";
}
