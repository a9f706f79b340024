/*
 * Gives FamilySnapshot the history columns, watched values and rated erase count of a JMicron
 * drive, and defines the text helpers for flash type and ECC failure place. Most columns map
 * straight to a getter and setter of CJMFStatus. The failure address is an array there, so
 * JMFAddressColumns splits it into one column per byte.
 */
#include "status/qx_jmf_status.h"

#include "status/estimation_settings.h"
#include "status/family_snapshot_definitions.h"

// The three bytes of the last ECC failure's address, each a column of its own.
struct JMFAddressColumns {
    // Index is a template argument so that each byte gets a plain function of its own, whose
    // address a column entry can hold.
    template <std::size_t Index>
    static std::uint64_t Value(const CJMFStatus& status)
    {
        return status.LastEccFailAddress()[Index];
    }

    // The status takes the address only as a whole, so the current one is copied, changed in one
    // byte and put back. The other two bytes survive, and the three columns can be set one after
    // another.
    static void Set(CJMFStatus& status, std::size_t index, std::uint8_t value)
    {
        CJMFStatus::EccFailAddressBytes address = status.LastEccFailAddress();
        address[index] = value;
        status.SetLastEccFailAddress(address);
    }

    // The row holds a 32-bit number of which the byte is the low 8 bits.
    template <std::size_t Index>
    static bool Parse(CJMFStatus& status, CSVFieldReader& fields)
    {
        std::uint32_t value = 0;
        if (!fields.NextUnsigned(value)) {
            return false;
        }
        // A larger number is still accepted, but the reader is told that the stored byte differs
        // from the row: 300 is kept as 44.
        if (value > 0xFF) {
            fields.NotAsWritten();
        }
        Set(status, Index, static_cast<std::uint8_t>(value & 0xFF));
        return true;
    }

    // A written number is the byte itself.
    template <std::size_t Index>
    static bool Store(CJMFStatus& status, std::uint64_t value)
    {
        // Stricter than Parse: 255 is stored, while 256 is refused before the status is touched.
        if (value > 0xFF) {
            return false;
        }
        Set(status, Index, static_cast<std::uint8_t>(value));
        return true;
    }

    // All three functions get the same Index, which keeps reading and writing of a column on the
    // same byte.
    template <std::size_t Index>
    static constexpr CSVColumn<CJMFStatus> Column(const char* name)
    {
        return {name, &Value<Index>, &Parse<Index>, &Store<Index>};
    }
};

struct JMFFamily {
    using Raw = CJMFStatus;
    static constexpr FamilyNames kNames = {"CQXJMFStatus", "JMF601/602 QXMonitor Log v1.0"};
    // Each column is stored as it is parsed.
    static constexpr CSVColumn<Raw> kColumns[] = {
        MakeColumn<Raw, &Raw::PowerCycleCount, &Raw::SetPowerCycleCount>("Power Cycle Count"),
        MakeColumn<Raw, &Raw::AverageEraseCount, &Raw::SetAverageEraseCount>("Average Erase Count"),
        MakeColumn<Raw, &Raw::MaximumEraseCount, &Raw::SetMaximumEraseCount>("Maximum Erase Count"),
        MakeColumn<Raw, &Raw::GoodBlockCount, &Raw::SetGoodBlockCount>("Good Block Count"),
        MakeColumn<Raw, &Raw::SystemBlockCount, &Raw::SetSystemBlockCount>("System Block Count"),
        MakeColumn<Raw, &Raw::EccFailCount, &Raw::SetEccFailCount>("ECC Fail Count"),
        MakeColumn<Raw, &Raw::LastEccFailChannel, &Raw::SetLastEccFailChannel>("ECC Fail Channel"),
        MakeColumn<Raw, &Raw::LastEccFailBank, &Raw::SetLastEccFailBank>("ECC Fail Bank"),
        JMFAddressColumns::Column<0>("ECC Fail Address1"),
        JMFAddressColumns::Column<1>("ECC Fail Address2"),
        JMFAddressColumns::Column<2>("ECC Fail Address3"),
    };
    // An ECC fail count change also tells the place of the last failure.
    static constexpr WatchedField<Raw> kWatched[] = {
        {"Average Erase Count", ValueOf<Raw, &Raw::AverageEraseCount>},
        {"Maximum Erase Count", ValueOf<Raw, &Raw::MaximumEraseCount>},
        {"Good Block Count", ValueOf<Raw, &Raw::GoodBlockCount>},
        {"System Block Count", ValueOf<Raw, &Raw::SystemBlockCount>},
        {"ECC Fail Count", ValueOf<Raw, &Raw::EccFailCount>, &EccFailPlace},
    };

    // The SLC limit for SLC flash, else the MLC limit.
    static std::int32_t RatedEraseCount(const Raw& status, const EstimationSettings& settings)
    {
        // Flash type is not a history column, so reading a row does not change which limit
        // applies. An unknown type gets the MLC limit.
        return status.FlashType() == kFlashTypeSLC ? settings.SLCLimit() : settings.MLCLimit();
    }
};

template class FamilySnapshot<CJMFStatus, JMFFamily>;

// Returns a string literal, which stays valid for the whole run and must not be freed.
const char* FlashTypeName(std::int32_t flashType)
{
    switch (flashType) {
    case kFlashTypeMLC:
        return "MLC";
    case kFlashTypeSLC:
        return "SLC";
    default:
        return "Unknown";
    }
}

std::string EccFailPlace(const CJMFStatus& status)
{
    std::string text = "Channel: " + std::to_string(status.LastEccFailChannel()) +
                       " Bank: " + std::to_string(status.LastEccFailBank()) + " Address: ";
    for (const std::uint8_t byte : status.LastEccFailAddress()) {
        // The space also precedes the first byte, so two spaces follow "Address:".
        text += ' ';
        text += HexByteText(&byte, 1, false);
    }
    return text;
}
