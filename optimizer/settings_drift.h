#pragma once
// Whether Windows (an update, a repair) has put back what the optimiser last changed: the
// newest undo file beside the program holds each value as it stood before that apply; a value
// that stands so again has been changed back. The monitor asks at start and once a day and
// says so once per finding.
#include "optimizer/registry_undo_file.h"
#include "util/registry_access.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <optional>
#include <string>
#include <vector>

// The newest "QXOptimizer_undo_*.reg" (by the time it was written) in the folder; none when
// there is none.
std::optional<std::wstring> NewestUndoFile(const std::wstring& folder);

// Every readable undo file's name in the folder, oldest first (by the time it was written).
std::vector<std::wstring> UndoFilesOldestFirst(const std::wstring& folder);

// What the value was before the optimiser first changed it, as the oldest undo file that holds
// it says (existed false: there was none); none when no undo file holds it.
std::optional<UndoValue> FirstRecordedState(const std::wstring& folder, RegistryRoot root, const std::wstring& keyPath,
                                            const std::wstring& valueName);

// The values of the undo file that stand in the registry as they stood before the apply again:
// the same type and bytes, or absent where they were absent. A key the apply created is not
// compared (its values are not in the file), nor are values that cannot be read.
std::vector<UndoValue> ValuesChangedBack(const std::vector<UndoValue>& undo, IRegistry& registry);

struct SettingsDrift {
    std::wstring undoFile;  // its name, without the folder
    std::vector<UndoValue> changedBack;
};

// The finding of the newest undo file in the folder; none when there is no readable undo file
// or nothing was changed back.
std::optional<SettingsDrift> FindSettingsDrift(const std::wstring& folder, IRegistry& registry);

// What tells one finding from another, so that each is reported once: the file and the values.
std::string DriftSignature(const SettingsDrift& drift);

// At start and then once a day.
class DriftSchedule {
public:
    bool Due(const boost::posix_time::ptime& now) const;
    void Checked(const boost::posix_time::ptime& now) { last_ = now; }

private:
    std::optional<boost::posix_time::ptime> last_;
};
