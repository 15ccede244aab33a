/*
 * Gives a test its own folder on disk, with helpers that write and read files by path relative to
 * it.
 */
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id separates concurrent test processes and the counter separates objects
        // within one: process 412 gets names ending 412-0, then 412-1.
        path_ = std::filesystem::temp_directory_path() /
                ("pathrift-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears leftovers from an earlier process that had the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // Taking an error code keeps a failed removal from throwing out of the destructor, which
        // would terminate the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Write(const std::string& relative, const std::string& text) const {
        auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // returning.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        // A file that can't be opened reads as an empty string.
        std::ifstream in(path_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
