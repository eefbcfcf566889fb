#pragma once
// A program folder that became read-only: the folder and the files directly in
// it get the immutable attribute of the Linux file system beneath Wine, which
// refuses changes even to root (Wine runs the tests as root, so file modes
// would not stop it). Set through Wine's "start /unix"; taken off again at the end.
#include <string>
#include <vector>

namespace e2e {

class ImmutableFolder {
public:
    explicit ImmutableFolder(const std::wstring& folder);
    ~ImmutableFolder();
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    // The folder really refuses a new file (false where the attribute is not available).
    bool holds() const;

private:
    std::wstring folder_;
    std::vector<std::string> unixPaths_;
};

}  // namespace e2e
