/*
 * Collects the ids of a drive's attribute table in a 256-bit set and tests it against two fixed id
 * lists. The JMicron test comes first and needs its six ids plus six digits in attribute 232. The
 * Barefoot test needs ids only, and a table that passes neither gives None.
 */
#include "drive/controller_detection.h"

#include "drive/attribute_layout.h"

#include <bitset>
#include <initializer_list>

namespace {

using IdSet = std::bitset<256>;

bool HasAll(const IdSet& ids, std::initializer_list<int> wanted)
{
    for (int id : wanted) {
        if (!ids.test(static_cast<std::size_t>(id))) {
            return false;
        }
    }
    return true;
}

bool HasBarefootSet(const IdSet& ids)
{
    using namespace barefoot;
    if (!HasAll(ids, {kRawReadErrorRate, kPowerOnHours, kPowerCycleCount, kInitialBadBlockCount})) {
        return false;
    }
    // Ids 195 to 209 run without a gap, so one loop covers these 15; with the four tested above,
    // 19 ids must be present.
    for (int id = kProgramFailureBlockCount; id <= kRemainingLife; ++id) {
        if (!ids.test(static_cast<std::size_t>(id))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool HasFirmwareDateDigits(const SmartAttributeEntry& entry)
{
    for (std::size_t i = 0; i < jmf::kFirmwareDateDigits; ++i) {
        const std::uint8_t c = entry.bytes[jmf::kFirmwareDateOffset + i];
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

ControllerCode DetectController(const SmartData& data)
{
    IdSet ids;
    // Stays null without attribute 232. The dereference below is reached only after HasAll has
    // found that id, so the order of the two conditions matters.
    const SmartAttributeEntry* firmware = nullptr;
    ForEachAttribute(data, [&](const SmartAttributeEntry& entry) {
        ids.set(entry.Id());
        if (entry.Id() == jmf::kFirmware) {
            firmware = &entry;  // the decoder reads the last one too
        }
    });
    // Other makers' drives report the same six ids with other meanings; the JMF's own firmware
    // date in attribute 232 is what tells them apart.
    if (HasAll(ids, {jmf::kPowerCycleCount, jmf::kFlashId, jmf::kFirmware, jmf::kEccFail, jmf::kEraseCount,
                     jmf::kBlockCount}) &&
        HasFirmwareDateDigits(*firmware)) {
        return ControllerCode::JMicron;
    }
    if (HasBarefootSet(ids)) {
        return ControllerCode::Barefoot;
    }
    return ControllerCode::None;
}
