#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace barvell::app::testing {

// A fresh, empty folder under the system's temporary folder, removed with its content at the end.
class TempFolder
{
  public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = std::filesystem::temp_directory_path() /
                 ("barvell-app-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // Writes bytes as they stand.
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream file(m_path / name, std::ios::binary);
        file << bytes;
    }
    // Joins lines with CR LF after each.
    void WriteLines(const std::string& name, const std::vector<std::string>& lines) const
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        Write(name, bytes);
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream file(m_path / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }

  private:
    std::filesystem::path m_path;
};

// Joins lines with CR LF after each (the report file's and the writers' line ends).
inline std::string CrLfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace barvell::app::testing
