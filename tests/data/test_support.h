#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "data/text_source.h"

namespace barvell::data::testing {

// The built-in texts of the caption entries the data library asks for.
class FakeTexts : public TextSource
{
  public:
    std::string Text(std::string_view key) const override
    {
        static const std::map<std::string, std::string, std::less<>> texts{
            {"MSG_STOCK_LENGTH_FORMAT_INVALID", "the data of field is invalid"},
            {"MSG_STOCK_QTY_FORMAT_INVALID", "the data of field is invalid"},
            {"MSG_STOCK_COST_FORMAT_INVALID", "the data of field is invalid"},
            {"MSG_PIECE_LENGTH_FORMAT_INVALID", "the data of field is invalid"},
            {"MSG_PIECE_QTY_FORMAT_INVALID", "the data of field is invalid"},
            {"MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID", "the data of field is invalid"},
            {"MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", "the data of field is invalid"},
            {"MSG_CANT_READ_IMPORT_TXT_FILE", "Can not read file"},
            {"Stock Label Caption", "Name"},
            {"Material Type Caption", "Stocks Type"},
            {"Stock Length Caption", "Length"},
            {"Stock Qty Caption", "Quantity"},
            {"Max Length Caption", "maximum length"},
            {"Stock Cost Caption", "Price"},
            {"Stock Priority", "priority"},
            {"Comment Caption", "note"},
            {"Part Label Caption", "name"},
            {"Part Length Caption", "length"},
            {"Part Qty Caption", "quantity"},
            {"Max Pieces Qty", "maximum quantity"},
        };
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    }
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir
{
  public:
    TempDir()
    {
        static std::atomic<int> counter{0};
        std::mt19937_64 rng(
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::ostringstream name;
        name << "barvell-data-test-" << std::hex << rng() << "-" << counter++;
        m_Path = std::filesystem::temp_directory_path() / name.str();
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

  private:
    std::filesystem::path m_Path;
};

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

} // namespace barvell::data::testing
