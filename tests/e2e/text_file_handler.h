#pragma once
// For the life of a test, the shell opens text files with the probe. (Wine reads
// associations from the machine's classes only; what was there is put back.)
#include <windows.h>

#include <string>

namespace e2e {

class ProbeOpensTextFiles {
public:
    explicit ProbeOpensTextFiles(const std::wstring& probe);
    ~ProbeOpensTextFiles();
    ProbeOpensTextFiles(const ProbeOpensTextFiles&) = delete;
    ProbeOpensTextFiles& operator=(const ProbeOpensTextFiles&) = delete;

private:
    bool hadTxt_ = false;
    std::wstring previous_;
};

}  // namespace e2e
