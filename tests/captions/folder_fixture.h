#pragma once
// A fresh temporary folder per test, with helpers to write and read files in it.

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace barvell::captions {

class FolderTest : public ::testing::Test
{
  protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes)
    {
        return m_folder.Write(name, bytes);
    }

    static std::string ReadBytes(const std::filesystem::path& file)
    {
        return barvell::testing::ReadBytes(file);
    }

    barvell::testing::TempFolder m_folder;
    const std::filesystem::path m_dir = m_folder.Path();
};

} // namespace barvell::captions
