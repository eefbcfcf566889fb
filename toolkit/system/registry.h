#pragma once
// A registry key under HKEY_CURRENT_USER, opened and closed inside one handler.
#include <optional>
#include <string>

struct HKEY__;

namespace toolkit {

class RegistryKey {
public:
    // Opens HKEY_CURRENT_USER\<subKey>, creating it when missing. Throws on failure.
    static RegistryKey openCurrentUser(const std::string& subKey);
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&&) = delete;
    ~RegistryKey();

    bool hasValue(const std::string& name) const;
    std::optional<std::string> readString(const std::string& name) const;
    void writeString(const std::string& name, const std::string& data);  // throws
    void deleteValue(const std::string& name);                           // throws unless missing

private:
    explicit RegistryKey(HKEY__* key) : key_(key) {}
    HKEY__* key_;
};

}  // namespace toolkit
