#pragma once

#include "data/text_source.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

namespace barvell::printing::testing {

// The one caption text the printing library asks for.
class FakeTexts : public data::TextSource
{
  public:
    std::string Text(std::string_view key) const override
    {
        return key == "MSG_INVALID_DATA" ? "invalid data" : "<" + std::string(key) + ">";
    }
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir
{
  public:
    TempDir()
    {
        static std::atomic<int> counter{0};
        std::ostringstream name;
        name << "barvell-printing-test-" << std::chrono::steady_clock::now().time_since_epoch().count() << "-"
             << counter++;
        m_Path = std::filesystem::temp_directory_path() / name.str();
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

  private:
    std::filesystem::path m_Path;
};

} // namespace barvell::printing::testing
