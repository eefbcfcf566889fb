#pragma once
// Scratch folders and raw file access for the system adapter tests.
#include <string>
#include <vector>

namespace wintest {

// A fresh folder under the temporary folder, removed with its files at the end.
class TestFolder {
public:
    TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder();
    // UTF-8 path of the folder with a trailing backslash.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::string path_;
};

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);
void setReadOnly(const std::string& path, bool readOnly);

}  // namespace wintest
