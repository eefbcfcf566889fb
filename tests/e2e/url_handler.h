#pragma once
// The program the shell opens an address scheme (mailto, https) with, replaced
// for as long as the object lives: a probe that records the address, or none at
// all, as on a system without a mail program. The prefix's own handler comes back.
#include <optional>
#include <string>

namespace e2e {

class UrlHandler {
public:
    // `command` is the open command ("%1" stands for the address); nothing removes the handler.
    UrlHandler(const std::wstring& scheme, const std::optional<std::wstring>& command);
    ~UrlHandler();
    UrlHandler(const UrlHandler&) = delete;
    UrlHandler& operator=(const UrlHandler&) = delete;

private:
    std::wstring commandKey_;
    std::optional<std::wstring> saved_;
};

// The Info window's two schemes (mailto, https) opened by the probe.
struct ProbeOpensLinks {
    explicit ProbeOpensLinks(const std::wstring& probe)
        : mail(L"mailto", L"\"" + probe + L"\" \"%1\""), web(L"https", L"\"" + probe + L"\" \"%1\"") {}
    UrlHandler mail, web;
};

}  // namespace e2e
