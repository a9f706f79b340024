#pragma once
// A fresh empty folder made the current directory and the optimiser's folder (where its log and
// undo files go, beside the program) for the life of a test, removed afterwards.
#include "optimizer/optimizer_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class ScopedCurrentDirectory {
public:
    ScopedCurrentDirectory()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("qx_optimizer_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        // The program's id keeps a test apart from the same test in another program at once.
        path_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(std::random_device()()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        folder_ = path_.wstring();
        SetOptimizerFolderForTesting(&folder_);
    }
    ~ScopedCurrentDirectory()
    {
        SetOptimizerFolderForTesting(nullptr);
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The whole content of a file of this folder, or empty.
    std::string Read(const std::string& name) const
    {
        std::ifstream file(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    std::wstring folder_;
};
