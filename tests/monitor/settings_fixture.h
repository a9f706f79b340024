/*
 * Gives each test its own interval, alerts, logger, health settings and settings file, and ties
 * the owners together in one SettingsOwners. The estimation settings are the exception: they are
 * one instance for the whole process, so they are reset before and after each test. Derived
 * fixtures pass file and owners to the code they test.
 */
#pragma once
// The settings' owners made fresh for each test, over a settings file in memory.
#include "monitor/settings_file.h"
#include "monitor/settings_owners.h"
#include "tests/monitor/memory_profile_file.h"
#include "util/program_locale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class SettingsTest : public testing::Test {
protected:
    SettingsTest() : owners{pollingInterval, EstimationSettings::Instance(), alert, logger, health}
    {
        SetProgramLocale();
        EstimationSettings::Instance().ResetToDefaults();
    }
    ~SettingsTest() override { EstimationSettings::Instance().ResetToDefaults(); }

    void SetLifeSpan(const std::wstring& key, const std::wstring& value) { file.Set(kLifeSpanSection, key, value); }
    void SetAlerts(const std::wstring& key, const std::wstring& value) { file.Set(L"AlertSetting", key, value); }
    std::optional<std::wstring> LifeSpan(const std::wstring& key) const { return file.Get(kLifeSpanSection, key); }
    std::optional<std::wstring> Alerts(const std::wstring& key) const { return file.Get(L"AlertSetting", key); }

    std::uint32_t pollingInterval = kDefaultPollingInterval;
    CQXAlert alert;
    CQXLogger logger{L"no-logs-here"};
    HealthSettings health;
    // Must stay declared after the members it is built from, because members are constructed in
    // the order of declaration.
    SettingsOwners owners;
    MemoryProfileFile file;
};
