#pragma once
// A fresh temporary folder per test, with helpers to write and read files in it. Shared by the test
// programs of every library.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace barvell::testing {

// The bytes of a file as they stand ("" when it cannot be read).
inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes bytes as they stand, replacing the file.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// A fresh, empty folder under the system's temporary folder, removed with its content at the end.
class TempFolder
{
  public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = std::filesystem::temp_directory_path() /
                 ("barvell-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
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

    // Writes bytes as they stand; returns the file's path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        WriteBytes(m_path / name, bytes);
        return m_path / name;
    }
    // Joins lines with CR LF after each.
    void WriteLines(const std::string& name, const std::vector<std::string>& lines) const
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        Write(name, bytes);
    }
    std::string Read(const std::string& name) const { return ReadBytes(m_path / name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }

  private:
    std::filesystem::path m_path;
};

} // namespace barvell::testing
