/*
 * Gives a control the system's standard accessible object with only its own name replaced.
 * answerAccessibleName builds that standard object with CreateStdAccessibleObject, wraps it in a
 * NamedAccessible and returns the wrapper through LresultFromObject as the answer to WM_GETOBJECT.
 * NamedAccessible passes every IDispatch and IAccessible call to the inner object, except the name
 * of the control itself. It holds one reference to the inner object for its whole life and
 * releases it when its own count reaches zero.
 */
#include "accessible_name.h"

#include <oleacc.h>

namespace toolkit {
namespace {

// The system's accessible object of a control with another name; everything
// else (role, state, value, children, places) is the system's.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `inner`; the count starts at 1, which belongs to the
    // creator and is given up with Release.
    NamedAccessible(IAccessible* inner, std::wstring name) : inner_(inner), name_(std::move(name)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // All three identities are this one object seen as IAccessible, and each successful query
        // adds a reference the caller must release.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The children of a list are enumerated through the system's object.
        if (iid == IID_IEnumVARIANT) return inner_->QueryInterface(iid, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Interlocked, because an accessibility client may add and drop references from another
    // thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = InterlockedDecrement(&references_);
        // The destructor is private, so Release reaching zero is the only way this object ends.
        if (left == 0) delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return inner_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return inner_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return inner_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        return inner_->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible: the name of the control itself is ours.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        // Only a VT_I4 holding CHILDID_SELF asks for the control's own name; any child id, or any
        // other variant type, is answered by the system object.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return inner_->get_accName(child, name);
        *name = SysAllocString(name_.c_str());
        // SysAllocString yields null when allocation fails, and that is reported as E_OUTOFMEMORY
        // with no string handed out.
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return inner_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return inner_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
        return inner_->get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return inner_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return inner_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return inner_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return inner_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return inner_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return inner_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return inner_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return inner_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return inner_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return inner_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return inner_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return inner_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return inner_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return inner_->accDoDefaultAction(child); }
    // Setting a name goes to the system object and leaves name_ untouched, so get_accName for the
    // control keeps returning name_.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return inner_->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return inner_->put_accValue(child, value);
    }

private:
    // Gives up the single reference to the inner object that the constructor took over.
    virtual ~NamedAccessible() { inner_->Release(); }

    IAccessible* inner_;
    std::wstring name_;
    LONG references_ = 1;
};

}  // namespace

// Builds a fresh wrapper on each call; a result of 0 tells the caller to fall back to the
// control's default handling.
LRESULT answerAccessibleName(HWND control, WPARAM wParam, LPARAM lParam, const std::wstring& name) {
    // Compared as LONG because OBJID_CLIENT is a negative 32-bit id, while lParam is pointer-sized
    // on 64-bit builds.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard))))
        return 0;
    // `standard` passes its reference to the wrapper, which releases it when the wrapper itself
    // ends.
    auto* named = new NamedAccessible(standard, name);
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, named);
    // Drops the creator's reference; if LresultFromObject failed, this was the last one and the
    // wrapper is deleted.
    named->Release();  // the result holds its own reference
    // LresultFromObject returns a negative HRESULT on failure; 0 makes the control answer by
    // default instead.
    return result < 0 ? 0 : result;
}

}  // namespace toolkit
