#pragma once
// Monitored drives over simulated drives of the test's own: the drive set is made fresh for each
// test from the descriptions it adds.
#include "core/qx_smart.h"
#include "drive/disk_discovery.h"
#include "drive/simulation/simulated_device_io.h"
#include "core/ssd_smart.h"
#include "tests/drive/simulated_test_support.h"
#include "util/clock.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
        UseDeviceIo(&io_);
        UseDiskSource([this](std::vector<DiskInfo>& disks) {
            disks = io_.Disks();
            return true;
        });
    }
    ~MonitoredDrives() override
    {
        smart_.reset();
        drives_.reset();
        UseDiskSource(DiskSource());
        UseDeviceIo(nullptr);
        SetClockForTesting(boost::posix_time::ptime(boost::posix_time::not_a_date_time));
    }

    void Add(const std::string& description) { ASSERT_TRUE(io_.AddDrive(Describe(description))); }

    // The drive set over the drives added so far (with allSSDs also the two further families'),
    // and the monitored drives over it.
    CQXSmart& Make(bool allSSDs = false)
    {
        drives_ = CSSDSmart::CreateForTesting(allSSDs);
        smart_ = std::make_unique<CQXSmart>(*drives_);
        return *smart_;
    }

    SimulatedDeviceIo io_;
    std::unique_ptr<CSSDSmart> drives_;
    std::unique_ptr<CQXSmart> smart_;
};
