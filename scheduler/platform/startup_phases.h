#pragma once
// How long each phase of the start-up took, for the figures (e2e_figures.exe phases).
// Measured only when the environment variable ORVELTA_STARTUP_PHASES names a file;
// the phases go into it, one "name milliseconds" line each, once the start-up is over.
#include <string>

namespace platform {

class StartupPhases {
public:
    StartupPhases();
    // The phase that ends now; its time runs from the end of the one before (the
    // first from the start of the process).
    void done(const char* phase);
    // The last phase ends now: the phases are written and nothing more is measured.
    void finish(const char* phase);

private:
    std::wstring path_;
    long long frequency_ = 0, last_ = 0;
    std::string lines_;
};

}  // namespace platform
