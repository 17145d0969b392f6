#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

// A fresh folder per test, removed afterwards, and a quiet, empty log: the store's tests cause
// faults on purpose and read what was logged about them.
class StoreTestDir : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false, false);
        engine::Log::Clear();
        std::string pattern = (std::filesystem::temp_directory_path() / "pitchside-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    std::string PathOf(const std::string& name) const { return (m_Dir / name).string(); }

    std::filesystem::path m_Dir;
};
