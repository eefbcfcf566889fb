/*
 * Asks COM accessibility for the name of a window's client object, initializing COM on the calling
 * thread for the duration of the call.
 */
#include "accessibility.h"

#include <oleacc.h>

namespace e2e {

std::optional<std::wstring> accessibleName(HWND window) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<std::wstring> name;
    IAccessible* object = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object))) &&
        object) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        // Only S_OK with a string counts as a name; the length comes from the BSTR itself.
        if (object->get_accName(self, &text) == S_OK && text) name = std::wstring(text, SysStringLen(text));
        SysFreeString(text);
        object->Release();
    }
    // S_FALSE (COM already initialized) also counts as success and needs this balancing call.
    if (SUCCEEDED(com)) CoUninitialize();
    return name;
}

}  // namespace e2e
