#pragma once
// Opening tasks and links through the shell's "open" verb, without waiting.
#include <string>

#include "tasks/ports.h"

struct HWND__;

namespace toolkit {

// ShellExecute with verb "open"; empty parameters or directory pass none.
// The result is not examined: the shell shows its own messages.
void shellOpen(HWND__* owner, const std::string& file, const std::string& parameters,
               const std::string& directory, int showCommand);

class ShellOpener : public tasks::Shell {
public:
    explicit ShellOpener(HWND__* owner = nullptr) : owner_(owner) {}
    void setOwner(HWND__* owner) { owner_ = owner; }
    void open(const std::string& file, const std::string& parameters,
              const std::string& directory) override;

private:
    HWND__* owner_;
};

}  // namespace toolkit
