#pragma once
// Monitored drives over simulated drives of the test's own: the drive set is made fresh for each
// test from the descriptions it adds.
#include "core/qx_smart.h"
#include "drive/disk_discovery.h"
#include "drive/simulated_device_io.h"
#include "drive/ssd_smart.h"
#include "tests/drive/simulated_test_support.h"
#include "util/clock.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Drive 2: every read adds one to the average erase count and two to the good blocks.
inline const char* const kJmfDrive = R"([disk]
number = 2
size = 32017047552
model = JMF DISK
[identify]
model = SIM JMF
serial = JMF0001
firmware = 1.10
[smart]
attribute 12 current=100 power-cycles=287
attribute 229 current=100 flash-id=ECD755B6780000
attribute 232 current=100 date=080512 channels=4 banks=2
attribute 233 current=100 ecc-fails=0
attribute 234 current=100 average=186 maximum=243
attribute 235 current=100 good=8120 system=160
[script]
on 1- add 234 average 1
)";

// Drive 3: every read adds one to the power-on hours.
inline const char* const kBarefootDrive = R"([disk]
number = 3
size = 64023257088
[identify]
model = SIM BAREFOOT
serial = SIMBF0001
[smart]
counter 1 0
counter 9 1824
counter 12 613
counter 184 97
counter 195 0
counter 196 0
counter 197 0
counter 198 0
counter 199 0
counter 200 0
counter 201 0
counter 202 0
counter 203 0
counter 204 0
counter 205 10000
counter 206 12
counter 207 61
counter 208 31
counter 209 99
[script]
on 1- add 9 counter 1
)";

// Records every Update it is told of: its own name in a shared log, and the list it saw.
class RecordingObserver : public CObserver<CQXSmart> {
public:
    RecordingObserver(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

    void Update(CQXSmart* subject) override
    {
        log_.push_back(name_);
        seen.push_back(subject->Statuses());
    }

    std::vector<CQXSmart::StatusList> seen;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class MonitoredDrives : public testing::Test {
protected:
    MonitoredDrives()
    {
        SetDeviceIoForTesting(&io_);
        SetDiskSourceForTesting([this](std::vector<DiskInfo>& disks) {
            disks = io_.Disks();
            return true;
        });
    }
    ~MonitoredDrives() override
    {
        smart_.reset();
        drives_.reset();
        SetDiskSourceForTesting(DiskSource());
        SetDeviceIoForTesting(nullptr);
        SetClockForTesting(boost::posix_time::ptime(boost::posix_time::not_a_date_time));
    }

    void Add(const std::string& description) { ASSERT_TRUE(io_.AddDrive(Describe(description))); }

    // The drive set over the drives added so far, and the monitored drives over it.
    CQXSmart& Make()
    {
        drives_ = CSSDSmart::CreateForTesting();
        smart_ = std::make_unique<CQXSmart>(*drives_);
        return *smart_;
    }

    SimulatedDeviceIo io_;
    std::unique_ptr<CSSDSmart> drives_;
    std::unique_ptr<CQXSmart> smart_;
};
