/*
 * Presents a plain window to accessibility clients as a link. LinkAccessibleObject gets the
 * system's standard object for the window's client area, wraps it in a LinkAccessible and turns
 * the wrapper into a message result a client can use. For the window itself the wrapper supplies
 * the name, description, role and default action and adds to the state; the other accessibility
 * calls go to the standard object. COM reference counts govern the lifetimes: the wrapper holds
 * the standard object until its own last reference is released.
 */
#include "win32/link_accessible.h"

#include <oleacc.h>

#include <utility>

namespace kodelcalc {
namespace {

// Accessibility calls name their target by a VARIANT, and an integer CHILDID_SELF means the object
// itself. Any other value names a part of it, which the methods below leave to the standard
// object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object for the window, with the link's role, description and
// default action in place of its own; everything else is the system's.
// A COM object: only its own Release deletes it, never through its
// interface, which has no virtual destructor.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
class LinkAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to `standard` without adding one; the destructor releases
  // it.
  LinkAccessible(HWND link, IAccessible* standard, std::wstring description,
                 void (*activate)(HWND))
      : link_(link), standard_(standard), description_(std::move(description)),
        activate_(activate) {}
  LinkAccessible(const LinkAccessible&) = delete;
  LinkAccessible& operator=(const LinkAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves for all
    // three. Each pointer handed out counts as a reference that the caller must release.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // The window it stands for, from the system's object; nothing else of
    // it, so that COM marshals this object and not that one.
    if (IsEqualIID(id, IID_IOleWindow)) return standard_->QueryInterface(id, object);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The value returned by the decrement is used instead of reading references_ again: another
    // thread could change it in between, and after the delete the member no longer exists.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  // The member ids come from the standard object's GetIDsOfNames, so they are resolved by the same
  // object.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
  }

  // IAccessible: what makes it a link.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return standard_->get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    // Its text, exactly.
    const int length = GetWindowTextLengthW(link_);
    *name = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (*name == nullptr) return E_OUTOFMEMORY;
    // SysAllocStringLen reserves a terminator beyond the length asked for, so length + 1 fits: a
    // text of 5 characters has room for 6. The caller frees the string, as with the other BSTR
    // results.
    GetWindowTextW(link_, *name, length + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child)) return standard_->get_accDescription(child, description);
    if (description == nullptr) return E_POINTER;
    *description = SysAllocString(description_.c_str());
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_LINK;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    // The standard object is asked first, so its states, such as focused or invisible, are kept
    // and the linked bit is added to them. A failure is returned unchanged, and `state` is not
    // read then.
    const HRESULT result = standard_->get_accState(child, state);
    if (SUCCEEDED(result) && IsSelf(child) && state->vt == VT_I4) {
      state->lVal |= STATE_SYSTEM_LINKED;
    }
    return result;
  }
  // Names the action that accDoDefaultAction performs, for a client to announce.
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child)) return standard_->get_accDefaultAction(child, action);
    if (action == nullptr) return E_POINTER;
    *action = SysAllocString(L"열기");
    return *action != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child)) return standard_->accDoDefaultAction(child);
    // A client can hold this object longer than the window exists, so the handle is checked before
    // it is passed to the callback.
    if (!IsWindow(link_)) return E_FAIL;
    activate_(link_);
    return S_OK;
  }

  // IAccessible: the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so the object can be neither placed on the stack nor deleted from outside; Release is
  // the way to end it.
  ~LinkAccessible() { standard_->Release(); }

  // Starts at 1 for the creator, which gives that reference up at the end of LinkAccessibleObject.
  LONG references_ = 1;
  HWND link_;
  IAccessible* standard_;
  // A copy of its own, since the object may outlive the string it was made from.
  std::wstring description_;
  void (*activate_)(HWND);
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace

// `wParam` must be the one that came with WM_GETOBJECT, as LresultFromObject needs it to prepare
// the object for the asking client. The return value is meant as the answer to that message.
LRESULT LinkAccessibleObject(HWND link, WPARAM wParam, const std::wstring& description,
                             void (*activate)(HWND link)) {
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(link, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&standard)))) {
    // Zero means that no object is provided.
    return 0;
  }
  auto* object = new LinkAccessible(link, standard, description, activate);
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
  // LresultFromObject takes the references it needs, so the creator's is dropped here. From then
  // on the clients keep the object alive; if the call failed and took none, this deletes it, and
  // `result` carries the error code.
  object->Release();
  return result;
}

}  // namespace kodelcalc
