#pragma once
// Polling for what another process does; the timeout only bounds a hang, it is
// never the thing a test checks.
#include <windows.h>

namespace e2e {

template <class Condition>
bool waitUntil(Condition condition, DWORD timeoutMs, DWORD stepMs = 10) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(stepMs);
    }
}

}  // namespace e2e
