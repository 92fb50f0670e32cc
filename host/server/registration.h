#pragma once
// The library's COM server: the registration table of all 136 classes and the server
// object that serves the built ones.
#include "platform/com/comobj.h"

#include <memory>
#include <vector>

namespace orvane {

enum class TRowKind {
    Page, // an ActiveX control: apartment threaded, MiscStatus 0x12000, toolbox bitmap 1
    AutoObject, // an automation object: single threaded, a new instance every time
};

// Makes the factory of one class with the fixed arguments of its row (ClassInfoOf). The
// page factory of the class library plugs its form's creator in here.
using TFactoryMaker = std::unique_ptr<com::TComObjectFactory> (*)(com::TComServer& server, com::TComClassInfo info);

struct TRegistrationRow {
    TRowKind kind;
    const char* className; // the implementing class, e.g. "TfrmZeb2System"
    const char* coClassName; // its coclass in the type library, e.g. "System"
    TFactoryMaker maker; // null while the class is not built: the row registers nothing
    // The unit that declares the class, e.g. "Zeb2System_Form": a page names itself by
    // its unit and class in the window's duplicate report ("Zeb2System_Form -
    // TfrmZeb2System"). Every built page row has one.
    const char* unitName = nullptr;
};

// The maker of an automation object class T (a TComObject descendant with a default
// constructor): a new T for every CreateInstance. A row names it as
// &orvane::MakeAutoObjectFactory<TMyClass>.
template <class T>
std::unique_ptr<com::TComObjectFactory> MakeAutoObjectFactory(com::TComServer& server, com::TComClassInfo info)
{
    return std::make_unique<com::TComObjectFactory>(server, std::move(info), [] {
        T* obj = new T;
        return com::ComPtr<com::IUnknown>(obj->Identity());
    });
}

// The 136 rows in registration order.
const std::vector<TRegistrationRow>& RegistrationTable();

// The fixed arguments of a row's factory; the CLSID is its coclass's in the type library.
com::TComClassInfo ClassInfoOf(const TRegistrationRow& row);

inline constexpr uint32_t kPageMiscStatus = 0x12000; // OLEMISC_SIMPLEFRAME | OLEMISC_ACTSLIKELABEL
inline constexpr int kPageToolboxBitmap = 1;

// The server object of this library: created on first use, registering one factory per
// built row in table order. Its server file is the library (or program) this code is in.
com::TComServer& ComServer();

// Puts every served class of the server into the process's class object table, so a
// program that links the library's code directly creates its classes by CLSID or ProgID
// without loading liborvane.so (tests do).
void RegisterInProcessServer();
void RevokeInProcessServer();

} // namespace orvane
