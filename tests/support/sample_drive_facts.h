#pragma once
// Drives as the outlets see them: one of each family, with the values a real drive of it would
// report, and one whose texts need every kind of escaping.
#include "monitor/drive_facts.h"

#include <vector>

inline std::vector<DriveFacts> SampleDriveFacts()
{
    DriveFacts barefoot;
    barefoot.driveNumber = 1;
    barefoot.model = "SIMDRIVE BF 64GB";
    barefoot.serialNumber = "SIMBF0911A00012345";
    barefoot.firmware = "1916";
    barefoot.family = "Barefoot";
    barefoot.verdict = HealthLevel::Good;
    barefoot.powerOnHours = 1824;
    barefoot.averageEraseCount = 1412;
    barefoot.maximumEraseCount = 1650;
    barefoot.endOfLifeSeconds = 1906243200;  // 2030-05-29
    barefoot.endOfLifeDate = "2030/05/29";
    barefoot.values = {{"Average Erase Count", 1412.0, std::nullopt}, {"Flash", std::nullopt, std::string("MLC")}};

    DriveFacts nvme;
    nvme.driveNumber = 6;
    nvme.model = "SIMDRIVE NV 512GB";
    nvme.serialNumber = "SIMNV2301A00066666";
    nvme.firmware = "2B2QEXM7";
    nvme.family = "NVMe";
    nvme.verdict = HealthLevel::Bad;
    nvme.reasons = {"Critical Warning: reliability degraded", "Life Used: 172%"};
    nvme.lifeUsedPercent = 172;
    nvme.temperatureCelsius = 44;
    nvme.hostWrittenBytes = 81920000000000;
    nvme.powerOnHours = 8760;
    nvme.values = {{"Percentage Used", 172.0, std::nullopt}, {"Temperature", 44.0, std::nullopt}};

    DriveFacts odd;
    odd.driveNumber = 4;
    odd.model = "QUOTE\"BACK\\SLASH\nLINE \xE2\x80\x9Cx\xE2\x80\x9D \xFF";  // a line feed and a byte that is no UTF-8
    odd.serialNumber = "";
    odd.firmware = "1.0";
    odd.family = "Standard Wear SATA";
    odd.verdict = HealthLevel::Unknown;
    odd.reasons = {"Thresholds: garbage"};
    odd.values = {{"Temperature", std::nullopt, std::nullopt}};
    return {barefoot, nvme, odd};
}
