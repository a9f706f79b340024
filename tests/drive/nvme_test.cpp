/*
 * Checks the NVMe support without a drive, on byte buffers laid out by hand. A query is built,
 * parsed back and answered in the same buffer, and the answer's data is accepted only when its
 * descriptor agrees with the buffer. The Identify and health pages are then decoded from fixed
 * offsets, first by the free functions and then through CNVMeStatus, which adds units and field
 * widths. Expected numbers are mostly written as literals, so a wrong constant in the code under
 * test cannot cancel itself out.
 */
#include "drive/nvme_health.h"
#include "drive/nvme_query.h"
#include "drive/simulation/drive_description.h"
#include "simulated_test_support.h"
#include "status/nvme_status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian 32-bit number whatever the host's byte order. There is no bounds check:
// offset + 3 must lie inside the buffer.
std::uint32_t At32(const Bytes& bytes, std::size_t offset)
{
    // The top byte is widened to unsigned before its shift, because a value of 0x80 or more
    // shifted by 24 would not fit a signed int.
    return bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// Writes `value` low byte first over `width` bytes, overwriting what was there; the caller keeps
// offset + width within the buffer. For example 316 (0x013C) at offset 1 with width 2 gives 3C 01.
void Put(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) {
        // Bytes past the eighth are set to zero, since shifting a 64-bit value by 64 or more bits
        // is undefined.
        bytes[offset + i] = i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0;
    }
}

// The query bytes as the storage stack reads them: PropertyId, QueryType, then the
// protocol-specific data from byte 8 (ProtocolType, DataType, request value, sub-value,
// data offset, data length, ...), then the data area.
TEST(NVMeQuery, TheTwoQueriesByteByByte)
{
    struct Case {
        Bytes query;
        std::uint32_t dataType;
        std::uint32_t requestValue;
        std::uint32_t length;
    };
    const Case cases[] = {
        {nvme::MakeIdentifyControllerQuery(), 1, 1, 4096},  // NVMeDataTypeIdentify, CNS 01h
        {nvme::MakeHealthLogQuery(), 2, 2, 512},            // NVMeDataTypeLogPage, log 02h
    };
    for (const Case& c : cases) {
        // Fatal, because At32 and the loop below index the buffer without checking.
        ASSERT_EQ(c.query.size(), 48u + c.length);
        EXPECT_EQ(At32(c.query, 0), 50u);  // StorageDeviceProtocolSpecificProperty
        EXPECT_EQ(At32(c.query, 4), 0u);   // PropertyStandardQuery
        EXPECT_EQ(At32(c.query, 8), 3u);   // ProtocolTypeNvme
        EXPECT_EQ(At32(c.query, 12), c.dataType);
        EXPECT_EQ(At32(c.query, 16), c.requestValue);
        EXPECT_EQ(At32(c.query, 20), 0u);
        // The data offset counts from the start of the protocol-specific data at byte 8, not from
        // the start of the buffer: 8 + 40 = 48, where the data area begins.
        EXPECT_EQ(At32(c.query, 24), 40u);  // sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA)
        EXPECT_EQ(At32(c.query, 28), c.length);
        // Covers the rest of the header as well as the data area: the query must go out with no
        // stray bytes.
        for (std::size_t i = 32; i < c.query.size(); ++i) {
            ASSERT_EQ(c.query[i], 0) << i;
        }
        nvme::QueryRequest request;
        // Parsing back what was built ties the builder to the reader that the simulated drive's
        // side needs.
        ASSERT_TRUE(nvme::ReadQuery(c.query.data(), c.query.size(), request));
        EXPECT_EQ(request.dataType, c.dataType);
        EXPECT_EQ(request.dataLength, c.length);
    }
}

// Each case spoils one 32-bit field of an otherwise valid query, so a refusal can only come from
// the check on that field.
TEST(NVMeQuery, AnyOtherQueryIsRefused)
{
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"adapter property", 0, 49},     {"exists query", 4, 1},       {"SCSI protocol", 8, 2},
        {"feature data type", 12, 3},    {"namespace identify", 16, 0}, {"sub-value", 20, 1},
        {"data offset", 24, 36},         {"short data", 28, 511},       {"fixed return data", 32, 1},
        {"sub-value 2", 36, 1},          {"sub-value 3", 40, 1},        {"sub-value 4", 44, 1},
    };
    for (const Case& c : cases) {
        // Request value 0 is tried on the Identify query, where it would select the namespace
        // page; the other cases start from the health-log query.
        Bytes query = c.offset == 16 ? nvme::MakeIdentifyControllerQuery() : nvme::MakeHealthLogQuery();
        Put(query, c.offset, c.value, 4);
        nvme::QueryRequest request;
        EXPECT_FALSE(nvme::ReadQuery(query.data(), query.size(), request)) << c.name;
    }
    const Bytes query = nvme::MakeHealthLogQuery();
    nvme::QueryRequest request;
    // 559 bytes are one too few for the 48-byte header and the 512-byte page.
    EXPECT_FALSE(nvme::ReadQuery(query.data(), query.size() - 1, request)) << "no room for the page";
    EXPECT_FALSE(nvme::ReadQuery(query.data(), 47, request)) << "cut in the header";
    EXPECT_FALSE(nvme::ReadQuery(nullptr, 0, request));
}

TEST(NVMeQuery, TheAnswersDataIsCheckedAgainstItsDescriptor)
{
    Bytes page(512);
    page[5] = 42;
    Bytes buffer = nvme::MakeHealthLogQuery();
    nvme::QueryRequest request;
    ASSERT_TRUE(nvme::ReadQuery(buffer.data(), buffer.size(), request));
    // The answer replaces the query in the same buffer, so the request has to be read out before
    // this call.
    nvme::WriteAnswer(buffer, request, page.data());
    EXPECT_EQ(At32(buffer, 0), 48u);  // Version: sizeof(STORAGE_PROTOCOL_DATA_DESCRIPTOR)
    EXPECT_EQ(At32(buffer, 4), 48u);
    // The second argument is the number of bytes the call returned, the third the page size
    // wanted. The result points into `buffer`, so it is valid only as long as the vector is
    // neither resized nor destroyed.
    const std::uint8_t* data = nvme::AnswerData(buffer, buffer.size(), 512);
    ASSERT_EQ(data, buffer.data() + 48);
    EXPECT_EQ(data[5], 42);

    EXPECT_EQ(nvme::AnswerData(buffer, buffer.size() - 1, 512), nullptr) << "a page cut short";
    EXPECT_EQ(nvme::AnswerData(buffer, buffer.size() + 1, 512), nullptr) << "more than the buffer";
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
    };
    // Offset 36 would put the page at byte 44, inside the descriptor; offset 44 would put it at
    // byte 52 and end it at 564, past the 560 bytes held.
    const Case cases[] = {{"version", 0, 40}, {"size", 4, 0}, {"data offset", 24, 36}, {"data length", 28, 511},
                          {"offset past the end", 24, 44}};
    for (const Case& c : cases) {
        // A copy per case keeps one spoiled field from carrying over into the next.
        Bytes changed = buffer;
        Put(changed, c.offset, c.value, 4);
        EXPECT_EQ(nvme::AnswerData(changed, changed.size(), 512), nullptr) << c.name;
    }
}

// Identify Controller: SN bytes 4-23, MN bytes 24-63, FR bytes 64-71, ASCII padded with blanks.
TEST(NVMeIdentify, TextsAtTheirOffsets)
{
    Bytes identify(4096, 0);
    const char serial[] = "S4EWNX0N123456A     ";
    const char model[] = "Samsung SSD 970 EVO Plus 1TB            ";
    const char firmware[] = "2B2QEXM7";
    // The lengths are the field widths, so the literals' terminating zeros are not copied: the
    // fields on the page are not zero-terminated and a reader must stop by width.
    std::memcpy(&identify[4], serial, 20);
    std::memcpy(&identify[24], model, 40);
    std::memcpy(&identify[64], firmware, 8);
    identify[0] = 0x4D;  // the PCI vendor id before them
    // The firmware text fills all eight bytes, so a reader that ran on would pick up this X.
    identify[72] = 'X';  // and what follows
    const nvme::IdentifyTexts texts = nvme::ReadIdentifyTexts(identify.data());
    EXPECT_EQ(texts.model, "Samsung SSD 970 EVO Plus 1TB");
    EXPECT_EQ(texts.serialNumber, "S4EWNX0N123456A");
    EXPECT_EQ(texts.firmwareRevision, "2B2QEXM7");

    // The status object must arrive at the same trimmed texts from the same raw page.
    CNVMeStatus status;
    status.InitFromIdentify(identify.data());
    EXPECT_EQ(status.Model(), "Samsung SSD 970 EVO Plus 1TB");
    EXPECT_EQ(status.SerialNumber(), "S4EWNX0N123456A");
    EXPECT_EQ(status.FirmwareVersion(), "2B2QEXM7");
    EXPECT_EQ(status.ControllerKind(), kNVMeKind);
}

// WCTEMP and CCTEMP, little-endian kelvin; the simulated drive's description writes them there.
TEST(NVMeIdentify, TemperatureLimitsAtTheirOffsets)
{
    Bytes identify(4096, 0);
    // The low byte comes first: 0x0157 is 343 and 0x0161 is 353.
    identify[266] = 0x57;  // 343 K, 70 C
    identify[267] = 0x01;
    identify[268] = 0x61;  // 353 K, 80 C
    identify[269] = 0x01;
    const nvme::TemperatureLimits limits = nvme::ReadTemperatureLimits(identify.data());
    EXPECT_EQ(limits.warning, 343);
    EXPECT_EQ(limits.critical, 353);
    // The temporary buffer lives until the end of this full expression, long enough for the call
    // to read from it.
    EXPECT_EQ(nvme::ReadTemperatureLimits(Bytes(4096, 0).data()).warning, 0) << "none reported";

    const DriveDescription drive =
        Describe("[disk]\nnumber = 6\n[nvme]\nwarning-temperature = 343\ncritical-temperature = 353\n");
    const nvme::TemperatureLimits described = nvme::ReadTemperatureLimits(drive.nvme.identify.data());
    EXPECT_EQ(described.warning, 343);
    EXPECT_EQ(described.critical, 353);
}

// A field of any width the layout table may name, little-endian; a history number set into a
// narrow field keeps the field's low bytes.
TEST(NVMeHealth, FieldsOfEveryWidth)
{
    Bytes log(512, 0);
    Put(log, 192, 0x11223344, 4);  // warning composite temperature time, minutes
    Put(log, 200, 0x0155, 2);      // temperature sensor 1
    Put(log, 176, 0x8877665544332211u, 8);
    // Byte 184 is the ninth byte of the 16-byte field at 176. The 8-byte layout must not see it,
    // while the full-width layout must return it as the high half, 2.
    log[184] = 0x02;  // the counter's upper half
    const nvme::HealthFieldLayout four{"four", 192, 4};
    const nvme::HealthFieldLayout two{"two", 200, 2};
    const nvme::HealthFieldLayout eight{"eight", 176, 8};
    EXPECT_EQ(nvme::ReadHealthField(log.data(), four).low, 0x11223344u);
    EXPECT_EQ(nvme::ReadHealthField(log.data(), two).low, 0x0155u);
    EXPECT_EQ(nvme::ReadHealthField(log.data(), eight).low, 0x8877665544332211u);
    const nvme::Counter128 whole = nvme::ReadHealthField(log.data(), nvme::kHealthFields[nvme::kErrorLogEntries]);
    EXPECT_EQ(whole.low, 0x8877665544332211u);
    EXPECT_EQ(whole.high, 2u);
    // A counter with anything in its upper half does not fit 64 bits, so it is given as the
    // largest 64-bit value instead of its low half.
    EXPECT_EQ(whole.Saturated(), 0xFFFFFFFFFFFFFFFFu);

    CNVMeStatus status;
    // The temperature field is two bytes wide, so 0x12345 is cut to 0x2345; the warning field is
    // one byte wide, so 0x1FF becomes 0xFF.
    status.SetValue(nvme::kCompositeTemperature, 0x12345);
    status.SetValue(nvme::kCriticalWarning, 0x1FF);
    status.SetValue(nvme::kMediaErrors, 0xFFFFFFFFFFFFFFFFu);
    EXPECT_EQ(status.CompositeTemperature(), 0x2345u);
    EXPECT_EQ(status.CriticalWarning(), 0xFFu);
    EXPECT_EQ(status.MediaErrors(), 0xFFFFFFFFFFFFFFFFu);
    // Setting a 64-bit value into a 16-byte field must leave the upper half zero, or the counter
    // would read as saturated.
    EXPECT_EQ(status.Health()[nvme::kMediaErrors].high, 0u);
}

// The SMART / Health Information log written by offset, as the NVMe base standard lays it out.
TEST(NVMeHealth, EveryFieldAtItsOffset)
{
    // Starting from zeros matters: the counters are 16 bytes wide but only their lower eight are
    // written below, so the upper halves must already be 0.
    Bytes log(512, 0);
    log[0] = 0x05;                    // spare below threshold, reliability degraded
    Put(log, 1, 316, 2);              // composite temperature 316 K
    log[3] = 100;                     // available spare
    log[4] = 10;                      // its threshold
    log[5] = 3;                       // percentage used
    Put(log, 32, 1000000, 8);         // data units read: 512 GB
    Put(log, 48, 2000000, 8);         // data units written
    Put(log, 64, 111, 8);             // host read commands: kept, not shown
    Put(log, 112, 1234, 8);           // power cycles
    Put(log, 128, 5678, 8);           // power-on hours
    Put(log, 144, 12, 8);             // unsafe shutdowns
    Put(log, 160, 1, 8);              // media and data integrity errors
    Put(log, 176, 7, 8);              // error information log entries
    const nvme::HealthValues health = nvme::ReadHealthLog(log.data());
    // The two flags together are the 0x05 written at byte 0.
    EXPECT_EQ(health[nvme::kCriticalWarning].low, std::uint64_t{nvme::kWarningSpare | nvme::kWarningReliability});
    EXPECT_EQ(health[nvme::kCompositeTemperature].low, 316u);
    // 316 - 273 = 43; the conversion works in whole degrees.
    EXPECT_EQ(nvme::KelvinToCelsius(static_cast<std::uint16_t>(health[nvme::kCompositeTemperature].low)), 43);
    EXPECT_EQ(health[nvme::kAvailableSpare].low, 100u);
    EXPECT_EQ(health[nvme::kAvailableSpareThreshold].low, 10u);
    EXPECT_EQ(health[nvme::kPercentageUsed].low, 3u);
    EXPECT_EQ(health[nvme::kDataUnitsRead].Saturated(), 1000000u);
    EXPECT_EQ(health[nvme::kDataUnitsWritten].Saturated(), 2000000u);
    EXPECT_EQ(health[nvme::kPowerCycles].Saturated(), 1234u);
    EXPECT_EQ(health[nvme::kPowerOnHours].Saturated(), 5678u);
    EXPECT_EQ(health[nvme::kUnsafeShutdowns].Saturated(), 12u);
    EXPECT_EQ(health[nvme::kMediaErrors].Saturated(), 1u);
    EXPECT_EQ(health[nvme::kErrorLogEntries].Saturated(), 7u);
    EXPECT_EQ(health[nvme::kHostReadCommands].Saturated(), 111u);

    CNVMeStatus status;
    status.UpdateFromHealthLog(log.data());
    // 1,000,000 units * 512,000 bytes are 512 GB, and twice as many units give 1,024 GB.
    EXPECT_EQ(status.DataReadGB(), 512u);  // a data unit is 1000 sectors of 512 bytes
    EXPECT_EQ(status.DataWrittenGB(), 1024u);
}

TEST(NVMeHealth, WideCountersAndAPercentagePastTheRating)
{
    Bytes log(512, 0);
    log[5] = 255;  // the standard allows up to 255
    Put(log, 48, 0xFFFFFFFFFFFFFFFFu, 8);
    // Bit 64 is the lowest bit of the upper half, so the value no longer fits and must saturate.
    log[48 + 8] = 1;                      // bit 64 of data units written
    Put(log, 128, 0x0123456789ABCDEFu, 8);  // power-on hours within 64 bits
    const nvme::HealthValues health = nvme::ReadHealthLog(log.data());
    EXPECT_EQ(health[nvme::kPercentageUsed].low, 255u);
    EXPECT_EQ(health[nvme::kDataUnitsWritten].low, 0xFFFFFFFFFFFFFFFFu);
    EXPECT_EQ(health[nvme::kDataUnitsWritten].high, 1u);
    EXPECT_EQ(health[nvme::kDataUnitsWritten].Saturated(), 0xFFFFFFFFFFFFFFFFu);
    EXPECT_EQ(health[nvme::kPowerOnHours].Saturated(), 0x0123456789ABCDEFu);
    CNVMeStatus status;
    status.UpdateFromHealthLog(log.data());
    // Multiplying first would overflow 64 bits, so the expected value is built from the quotient
    // and the remainder by 1,000,000,000: 18,446,744,073 * 512,000 plus 363,290, which is
    // 9,444,732,965,739,290 GB.
    EXPECT_EQ(status.DataWrittenGB(), 0xFFFFFFFFFFFFFFFFu / 1000000000 * 512000 +
                                          0xFFFFFFFFFFFFFFFFu % 1000000000 * 512000 / 1000000000);
}

TEST(NVMeHealth, Kelvin)
{
    EXPECT_EQ(nvme::KelvinToCelsius(273), 0);
    EXPECT_EQ(nvme::KelvinToCelsius(300), 27);
    // The argument is unsigned but the result must be signed: a raw 0 gives -273 and may not wrap
    // to a large positive number.
    EXPECT_EQ(nvme::KelvinToCelsius(0), -273);
}

}  // namespace
