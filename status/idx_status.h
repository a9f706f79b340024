/*
 * Holds the latest decoded values of one Barefoot drive as plain fields with getters and setters.
 * Values arrive either from a SMART record through UpdateFromSmart or one at a time through the
 * setters, and both paths write the same fields. The average and maximum erase counts live in the
 * base class, while the minimum is kept here. An update merges into what is already stored instead
 * of starting from zero, so a fresh state needs a fresh object.
 */
#pragma once
// Raw status of an Indilinx Barefoot drive: every attribute is an 8-byte counter.
#include "status/ssd_status.h"

#include <cstdint>
#include <map>

class CIDXStatus : public CSSDStatus {
public:
    // Attributes without a field of their own, by id, with their latest value.
    using AttributeMap = std::map<std::uint8_t, std::uint64_t>;

    CIDXStatus();
    // The copy takes the map of other attributes by value, so later updates of one object do not
    // show in the other's map.
    CIDXStatus(const CIDXStatus&) = default;
    CIDXStatus& operator=(const CIDXStatus&) = default;
    ~CIDXStatus() override;

    // Decodes nothing: the first values come with the first update.
    bool InitFromSmart(const SmartData& data) override;
    // Fields whose attribute is absent from the record keep their values; a repeated id: the
    // later entry wins.
    bool UpdateFromSmart(const SmartData& data) override;

    // The numbers beside the getters are attribute ids for the reader; decoding goes by the
    // constants of namespace barefoot, so a changed id must be changed there too.
    std::uint64_t RawReadErrorRate() const { return rawReadErrorRate_; }                // 1
    std::uint64_t PowerOnHours() const { return powerOnHours_; }                        // 9
    std::uint64_t PowerCycleCount() const { return powerCycleCount_; }                  // 12
    std::uint64_t InitialBadBlockCount() const { return initialBadBlockCount_; }        // 184
    std::uint64_t ProgramFailureBlockCount() const { return programFailureBlockCount_; }  // 195
    std::uint64_t EraseFailureBlockCount() const { return eraseFailureBlockCount_; }    // 196
    std::uint64_t ReadFailureBlockCount() const { return readFailureBlockCount_; }      // 197
    std::uint64_t TotalSectorsRead() const { return totalSectorsRead_; }                // 198
    std::uint64_t TotalSectorsWritten() const { return totalSectorsWritten_; }          // 199
    std::uint64_t TotalReadCommands() const { return totalReadCommands_; }              // 200
    std::uint64_t TotalWriteCommands() const { return totalWriteCommands_; }            // 201
    std::uint64_t TotalErrorBitsCount() const { return totalErrorBitsCount_; }          // 202
    // Sectors read with correctable bit errors.
    std::uint64_t CorrectableBitErrorSectors() const { return correctableBitErrorSectors_; }  // 203
    std::uint64_t BadBlockFullFlag() const { return badBlockFullFlag_; }                // 204
    std::uint64_t MaximumPECountSpecification() const { return maximumPECountSpecification_; }  // 205
    // Stored as the drive sends it: nothing here limits it to 100.
    std::uint32_t RemainingLife() const { return remainingLife_; }  // 209, percent, the drive's own figure
    std::uint32_t MinimumEraseCount() const { return minimumEraseCount_; }  // 206
    // Maximum (207) and average (208) erase counts are the inherited ones.
    const AttributeMap& OtherAttributes() const { return otherAttributes_; }

    // The setters store the value as given, without a range check. The next update that carries
    // the attribute overwrites it.
    void SetRawReadErrorRate(std::uint64_t value) { rawReadErrorRate_ = value; }
    void SetPowerOnHours(std::uint64_t value) { powerOnHours_ = value; }
    void SetPowerCycleCount(std::uint64_t value) { powerCycleCount_ = value; }
    void SetInitialBadBlockCount(std::uint64_t value) { initialBadBlockCount_ = value; }
    void SetProgramFailureBlockCount(std::uint64_t value) { programFailureBlockCount_ = value; }
    void SetEraseFailureBlockCount(std::uint64_t value) { eraseFailureBlockCount_ = value; }
    void SetReadFailureBlockCount(std::uint64_t value) { readFailureBlockCount_ = value; }
    void SetTotalSectorsRead(std::uint64_t value) { totalSectorsRead_ = value; }
    void SetTotalSectorsWritten(std::uint64_t value) { totalSectorsWritten_ = value; }
    void SetTotalReadCommands(std::uint64_t value) { totalReadCommands_ = value; }
    void SetTotalWriteCommands(std::uint64_t value) { totalWriteCommands_ = value; }
    void SetTotalErrorBitsCount(std::uint64_t value) { totalErrorBitsCount_ = value; }
    void SetCorrectableBitErrorSectors(std::uint64_t value) { correctableBitErrorSectors_ = value; }
    void SetBadBlockFullFlag(std::uint64_t value) { badBlockFullFlag_ = value; }
    void SetMaximumPECountSpecification(std::uint64_t value) { maximumPECountSpecification_ = value; }
    void SetRemainingLife(std::uint32_t value) { remainingLife_ = value; }
    void SetMinimumEraseCount(std::uint32_t value) { minimumEraseCount_ = value; }

private:
    // The field of an attribute stored whole as 64 bits, or nullptr.
    static std::uint64_t CIDXStatus::*CounterField(std::uint8_t id);
    // Reads eight bytes from barefoot::kValueOffset on, so the entry must hold them all, even for
    // a 32-bit value.
    void Decode(const SmartAttributeEntry& entry);

    // These fields must stay std::uint64_t: CounterField returns pointers to members of exactly
    // this type, and a narrower field would not compile there. Zero also stands for an attribute
    // that has not been seen yet.
    std::uint64_t rawReadErrorRate_ = 0;
    std::uint64_t powerOnHours_ = 0;
    std::uint64_t powerCycleCount_ = 0;
    std::uint64_t initialBadBlockCount_ = 0;
    std::uint64_t programFailureBlockCount_ = 0;
    std::uint64_t eraseFailureBlockCount_ = 0;
    std::uint64_t readFailureBlockCount_ = 0;
    std::uint64_t totalSectorsRead_ = 0;
    std::uint64_t totalSectorsWritten_ = 0;
    std::uint64_t totalReadCommands_ = 0;
    std::uint64_t totalWriteCommands_ = 0;
    std::uint64_t totalErrorBitsCount_ = 0;
    std::uint64_t correctableBitErrorSectors_ = 0;
    std::uint64_t badBlockFullFlag_ = 0;
    std::uint64_t maximumPECountSpecification_ = 0;
    // These two keep the low 32 bits of the value: 0x100000005 would be stored as 5.
    std::uint32_t remainingLife_ = 0;
    std::uint32_t minimumEraseCount_ = 0;
    // Filled by Decode alone; there is no setter, so an object filled through setters has an empty
    // map. Ids are added or overwritten but not removed, so one that a later record lacks stays
    // with its old value.
    AttributeMap otherAttributes_;
};
