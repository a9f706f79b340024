/*
 * Drives the writer through Write(), Flush() and TakeOutcome() and compares the file's bytes with
 * the newest text. Flush() or the writer's destructor has to come before the file is read, since
 * Write() alone does not promise that the text is there yet.
 */
#include "util/background_file_writer.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(BackgroundFileWriter, TheNewestTextWinsAndEachOutcomeIsToldOnce)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "qxmonitor.prom";
    BackgroundFileWriter writer;
    EXPECT_FALSE(writer.TakeOutcome().has_value()) << "nothing written yet";
    for (int poll = 0; poll < 50; ++poll) {
        writer.Write(file.wstring(), "poll " + std::to_string(poll) + "\n");
    }
    writer.Flush();
    EXPECT_EQ(ReadBytes(file), "poll 49\n");
    // An empty text means the write succeeded; no value means there is nothing new to tell.
    EXPECT_EQ(writer.TakeOutcome(), std::optional<std::string>(""));
    EXPECT_FALSE(writer.TakeOutcome().has_value()) << "told once";

    // The folder "missing" is not created, so this write has to fail.
    writer.Write((folder.Path() / "missing" / "qxmonitor.prom").wstring(), "x\n");
    writer.Flush();
    const std::optional<std::string> failed = writer.TakeOutcome();
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->empty()) << "why it failed";
    EXPECT_EQ(folder.Count(), 1u) << "no temporary file left";
}

TEST(BackgroundFileWriter, WhatWaitsIsWrittenBeforeTheWriterGoes)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "last.prom";
    {
        BackgroundFileWriter writer;
        writer.Write(file.wstring(), "the last poll\n");
    }
    EXPECT_EQ(ReadBytes(file), "the last poll\n");
}

}  // namespace
