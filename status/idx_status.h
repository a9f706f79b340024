#pragma once
// Raw status of an Indilinx Barefoot drive: every attribute is an 8-byte counter, decoded in
// drive/.
#include "drive/barefoot_decoding.h"
#include "status/ssd_status.h"

#include <cstdint>

class CIDXStatus : public CSSDStatus {
public:
    // Attributes without a field of their own, by id, with their latest value.
    using AttributeMap = BarefootValues::AttributeMap;

    CIDXStatus();
    // The copy takes the map of other attributes by value, so later updates of one object do not
    // show in the other's map.
    CIDXStatus(const CIDXStatus&) = default;
    CIDXStatus& operator=(const CIDXStatus&) = default;
    ~CIDXStatus() override;

    // Decodes nothing: the first values come with the first update.
    bool InitFromSmart(const SmartData& data, const DecodingTables& tables) override;
    // Fields whose attribute is absent from the record keep their values; a repeated id: the
    // later entry wins.
    bool UpdateFromSmart(const SmartData& data) override;

    // Every decoded value, the inherited erase counts included.
    BarefootValues Values() const;
    void SetValues(const BarefootValues& values);

    std::uint64_t RawReadErrorRate() const { return values_.rawReadErrorRate; }                // 1
    std::uint64_t PowerOnHours() const { return values_.powerOnHours; }                        // 9
    std::uint64_t PowerCycleCount() const { return values_.powerCycleCount; }                  // 12
    std::uint64_t InitialBadBlockCount() const { return values_.initialBadBlockCount; }        // 184
    std::uint64_t ProgramFailureBlockCount() const { return values_.programFailureBlockCount; }  // 195
    std::uint64_t EraseFailureBlockCount() const { return values_.eraseFailureBlockCount; }    // 196
    std::uint64_t ReadFailureBlockCount() const { return values_.readFailureBlockCount; }      // 197
    std::uint64_t TotalSectorsRead() const { return values_.totalSectorsRead; }                // 198
    std::uint64_t TotalSectorsWritten() const { return values_.totalSectorsWritten; }          // 199
    std::uint64_t TotalReadCommands() const { return values_.totalReadCommands; }              // 200
    std::uint64_t TotalWriteCommands() const { return values_.totalWriteCommands; }            // 201
    std::uint64_t TotalErrorBitsCount() const { return values_.totalErrorBitsCount; }          // 202
    // Sectors read with correctable bit errors.
    std::uint64_t CorrectableBitErrorSectors() const { return values_.correctableBitErrorSectors; }  // 203
    std::uint64_t BadBlockFullFlag() const { return values_.badBlockFullFlag; }                // 204
    std::uint64_t MaximumPECountSpecification() const { return values_.maximumPECountSpecification; }  // 205
    std::uint32_t RemainingLife() const { return values_.remainingLife; }  // 209, percent, the drive's own figure
    std::uint32_t MinimumEraseCount() const { return values_.minimumEraseCount; }  // 206
    // Maximum (207) and average (208) erase counts are the inherited ones.
    const AttributeMap& OtherAttributes() const { return values_.others; }

    void SetRawReadErrorRate(std::uint64_t value) { values_.rawReadErrorRate = value; }
    void SetPowerOnHours(std::uint64_t value) { values_.powerOnHours = value; }
    void SetPowerCycleCount(std::uint64_t value) { values_.powerCycleCount = value; }
    void SetInitialBadBlockCount(std::uint64_t value) { values_.initialBadBlockCount = value; }
    void SetProgramFailureBlockCount(std::uint64_t value) { values_.programFailureBlockCount = value; }
    void SetEraseFailureBlockCount(std::uint64_t value) { values_.eraseFailureBlockCount = value; }
    void SetReadFailureBlockCount(std::uint64_t value) { values_.readFailureBlockCount = value; }
    void SetTotalSectorsRead(std::uint64_t value) { values_.totalSectorsRead = value; }
    void SetTotalSectorsWritten(std::uint64_t value) { values_.totalSectorsWritten = value; }
    void SetTotalReadCommands(std::uint64_t value) { values_.totalReadCommands = value; }
    void SetTotalWriteCommands(std::uint64_t value) { values_.totalWriteCommands = value; }
    void SetTotalErrorBitsCount(std::uint64_t value) { values_.totalErrorBitsCount = value; }
    void SetCorrectableBitErrorSectors(std::uint64_t value) { values_.correctableBitErrorSectors = value; }
    void SetBadBlockFullFlag(std::uint64_t value) { values_.badBlockFullFlag = value; }
    void SetMaximumPECountSpecification(std::uint64_t value) { values_.maximumPECountSpecification = value; }
    void SetRemainingLife(std::uint32_t value) { values_.remainingLife = value; }
    void SetMinimumEraseCount(std::uint32_t value) { values_.minimumEraseCount = value; }

private:
    // The inherited erase counts are the ones kept; this copy of them is not read.
    BarefootValues values_;
};
