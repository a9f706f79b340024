/*
 * Builds ready-made drive statuses, so that tests state only the values they care about. The raw
 * builders fill a status through its setters, and the pointer-returning helpers wrap such a status
 * in a newly allocated snapshot. The two families use different drive numbers, models and serial
 * numbers, so their statuses can stand side by side in one test without being taken for the same
 * drive.
 */
#pragma once
// Raw statuses and snapshots of both families for the tests. SampleIDXStatus and
// SampleJMFStatus have a different value in every field, so that a swapped field shows;
// BarefootRaw and JmfRaw fill what a history row needs, with the time and erase count given.
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>

#include <cstdint>

inline boost::posix_time::ptime Time(const char* text)
{
    return boost::posix_time::time_from_string(text);
}

// The other erase counts follow from the average: 101 gives a maximum of 151 and, by integer
// division, a minimum of 50. Averages above 4294967245 would wrap the maximum round to a small
// number. Fields not set here keep the class's defaults.
inline CIDXStatus BarefootRaw(const char* time, std::uint32_t averageEraseCount, const char* model = "IDX SSD 64GB",
                              const char* serial = "SN0123456789")
{
    CIDXStatus s;
    s.SetDriveNumber(1);
    s.SetModel(model);
    s.SetSerialNumber(serial);
    s.SetCapacity(64023257088ull);
    s.SetTimeOfReading(Time(time));
    s.SetAverageEraseCount(averageEraseCount);
    s.SetMaximumEraseCount(averageEraseCount + 50);
    s.SetMinimumEraseCount(averageEraseCount / 2);
    s.SetPowerOnHours(1000);
    s.SetTotalSectorsWritten(123456789);
    s.SetMaximumPECountSpecification(10000);
    return s;
}

inline QXStatusPtr Barefoot(const char* time, std::uint32_t averageEraseCount, const char* model = "IDX SSD 64GB",
                            const char* serial = "SN0123456789")
{
    return boost::make_shared<CQXIDXStatus>(BarefootRaw(time, averageEraseCount, model, serial));
}

// For a raw status the test has changed further before taking the snapshot.
inline QXStatusPtr Snapshot(const CIDXStatus& raw)
{
    return boost::make_shared<CQXIDXStatus>(raw);
}

// The maximum is twice the average, so 300 gives 600. No minimum is set for this family.
inline CJMFStatus JmfRaw(const char* time, std::uint32_t averageEraseCount)
{
    CJMFStatus s;
    s.SetDriveNumber(2);
    s.SetModel("JMF SSD 64GB");
    s.SetSerialNumber("JM0001");
    s.SetCapacity(64000000000ull);
    s.SetTimeOfReading(Time(time));
    s.SetFlashType(kFlashTypeMLC);
    s.SetPowerCycleCount(33);
    s.SetAverageEraseCount(averageEraseCount);
    s.SetMaximumEraseCount(averageEraseCount * 2);
    s.SetGoodBlockCount(16000);
    s.SetSystemBlockCount(256);
    // 258 and the 256 above need more than one byte: cut to eight bits they would become 2 and 0,
    // so a narrowed field shows.
    s.SetEccFailCount(258);
    s.SetLastEccFailChannel(3);
    s.SetLastEccFailBank(5);
    s.SetLastEccFailAddress({10, 0, 255});
    return s;
}

inline QXStatusPtr Jmf(const char* time, std::uint32_t averageEraseCount)
{
    return boost::make_shared<CQXJMFStatus>(JmfRaw(time, averageEraseCount));
}

// The same moment as Time("2009-01-05 13:45:12"), but built from numbers, so it does not depend on
// parsing text.
inline boost::posix_time::ptime SampleTime()
{
    return boost::posix_time::ptime(boost::gregorian::date(2009, boost::gregorian::Jan, 5),
                                    boost::posix_time::time_duration(13, 45, 12));
}

// The plain counters run from 101 to 114 in the order they are set, so a wrong number in a failed
// comparison points to the field it came from. The erase counts stand apart at 100, 120 and 150 to
// keep minimum, average and maximum in a believable order.
inline CIDXStatus SampleIDXStatus()
{
    CIDXStatus s;
    s.SetDriveNumber(1);
    s.SetModel("IDX SSD 64GB");
    s.SetSerialNumber("SN0123456789");
    s.SetFirmwareVersion("1571");
    s.SetCapacity(64023257088ull);
    s.SetTimeOfReading(SampleTime());
    s.SetRawReadErrorRate(101);
    s.SetPowerOnHours(102);
    s.SetPowerCycleCount(103);
    s.SetAverageEraseCount(120);
    s.SetMaximumEraseCount(150);
    s.SetMinimumEraseCount(100);
    s.SetInitialBadBlockCount(104);
    s.SetProgramFailureBlockCount(105);
    s.SetEraseFailureBlockCount(106);
    s.SetReadFailureBlockCount(107);
    s.SetTotalSectorsRead(108);
    s.SetTotalSectorsWritten(109);
    s.SetTotalReadCommands(110);
    s.SetTotalWriteCommands(111);
    s.SetTotalErrorBitsCount(112);
    s.SetCorrectableBitErrorSectors(113);
    s.SetBadBlockFullFlag(114);
    s.SetMaximumPECountSpecification(10000);
    s.SetRemainingLife(97);
    return s;
}

// Holds what JmfRaw gives for SampleTime's moment and an average of 300, plus the firmware, the
// channel, bank and block layout, and the flash identity. Tests that rely on both must keep the
// shared values equal.
inline CJMFStatus SampleJMFStatus()
{
    CJMFStatus s;
    s.SetDriveNumber(2);
    s.SetModel("JMF SSD 64GB");
    s.SetSerialNumber("JM0001");
    s.SetFirmwareVersion("0828");
    s.SetCapacity(64000000000ull);
    s.SetTimeOfReading(SampleTime());
    s.SetFlashType(kFlashTypeMLC);
    s.SetFirmwareDate("08/08/25");
    s.SetChannels(4);
    s.SetBanks(8);
    s.SetBlockSize(4);
    s.SetFlashName("K9HCG08U1M");
    s.SetFlashVendor("Samsung");
    s.SetFlashId({0x2C, 0x88, 0x05, 0xC6, 0x89, 0x00, 0x00});
    s.SetPowerCycleCount(33);
    s.SetAverageEraseCount(300);
    s.SetMaximumEraseCount(600);
    s.SetGoodBlockCount(16000);
    s.SetSystemBlockCount(256);
    s.SetEccFailCount(258);
    s.SetLastEccFailChannel(3);
    s.SetLastEccFailBank(5);
    s.SetLastEccFailAddress({10, 0, 255});
    return s;
}
