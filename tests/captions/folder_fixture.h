#pragma once
// A fresh temporary folder per test, with helpers to write and read files in it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace barvell::captions {

class FolderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_dir = std::filesystem::temp_directory_path() /
                ("barvell_captions_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::filesystem::path Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path file = m_dir / name;
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        return file;
    }

    static std::string ReadBytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_dir;
};

} // namespace barvell::captions
