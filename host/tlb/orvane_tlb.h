#pragma once
// The library's type library: the page interfaces, the event interface, the
// enumerations of the ActiveX form template, the identifiers of every coclass and of
// the host interfaces they name, and the type library itself as data.
#include "pages/base/orvaneintf.h"
#include "platform/client/hostintf.h"
#include "platform/com/comtypes.h"
#include "platform/com/typelib.h"

namespace Orvane_TLB {

using namespace com; // the binary types of the interfaces below

inline constexpr GUID LIBID_Orvane = MakeGUID("8056b002-b9dd-4193-8809-e3d48099cc04");
inline constexpr uint16_t OrvaneMajorVersion = 1;
inline constexpr uint16_t OrvaneMinorVersion = 0;
// The host's type library (maincontroller.tlb), which this one imports.
inline constexpr GUID LIBID_MainController = MakeGUID("0d9dc269-3797-4586-9097-d2d086ba5fd8");

// Host interfaces named by our coclasses (declared in platform/client/hostintf.h).
inline constexpr GUID IID_IClientObject = ::IClientObject::kIID;
inline constexpr GUID IID_IDocumentObject = ::IDocumentObject::kIID;
inline constexpr GUID IID_INotifyHandler = ::INotifyHandler::kIID;

inline constexpr GUID IID_IOrvane = ::IOrvane::kIID;
inline constexpr GUID IID_IStdOrvaneForm = ::IStdOrvaneForm::kIID;
inline constexpr GUID DIID_IStdOrvaneFormEvents = ::IID_IStdOrvaneFormEvents;

// The telling coclasses; every other CLSID is in the coclass table (FindCoClass).
inline constexpr GUID CLASS_StdOrvaneForm = MakeGUID("2b31eba5-d6cf-4446-a806-eeba0dec087b");
inline constexpr GUID CLASS_SysParams = MakeGUID("eb47f09e-2ef5-4658-a14f-e63e57d4f0c8");
inline constexpr GUID CLASS_Err = MakeGUID("20cff384-315e-48e9-ab1f-0f25adaffc47");
inline constexpr GUID CLASS_System = MakeGUID("918d2e03-501e-4def-bd4e-e021b9659f55");
inline constexpr GUID CLASS_SignParams = MakeGUID("27d979fc-f3ad-4bc7-b818-fc65e435989d");
inline constexpr GUID CLASS_EmptyParams = MakeGUID("243a1465-bab5-45ba-bb93-9fafa1baae35");
inline constexpr GUID CLASS_FSRList = MakeGUID("25a40b52-a3e1-4766-89ef-0c1f3d163b91");

// ---------------------------------------------------------------------------
// Enumerations of the ActiveX form template

enum TxActiveFormBorderStyle : int32_t { afbNone = 0, afbSingle = 1, afbSunken = 2, afbRaised = 3 };
enum TxPrintScale : int32_t { poNone = 0, poProportional = 1, poPrintToFit = 2 };
enum TxMouseButton : int32_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };
enum TxHelpType : int32_t { htKeyword = 0, htContext = 1 };

using OLE_COLOR = uint32_t;

// ---------------------------------------------------------------------------
// Dispids

namespace dispid {
// IOrvane
inline constexpr DISPID SetFirst = 1;
inline constexpr DISPID GetPropNamesStr = 2;
inline constexpr DISPID GetPropsStr = 3;
inline constexpr DISPID SetPropsStr = 4;
inline constexpr DISPID Init = 18;
inline constexpr DISPID SetLast = 5;
inline constexpr DISPID ControlConstraints = 201;
inline constexpr DISPID OrvaneValidate = 202;
inline constexpr DISPID HideProp = 10;
// IStdOrvaneForm
inline constexpr DISPID Visible = 201;
inline constexpr DISPID AutoScroll = 202;
inline constexpr DISPID AutoSize = 203;
inline constexpr DISPID AxBorderStyle = 204;
inline constexpr DISPID Caption = -518;
inline constexpr DISPID Color = -501;
inline constexpr DISPID Font = -512;
inline constexpr DISPID KeyPreview = 205;
inline constexpr DISPID PixelsPerInch = 206;
inline constexpr DISPID PrintScale = 207;
inline constexpr DISPID Scaled = 208;
inline constexpr DISPID Active = 209;
inline constexpr DISPID DropTarget = 210;
inline constexpr DISPID HelpFile = 211;
inline constexpr DISPID ScreenSnap = 212;
inline constexpr DISPID SnapBuffer = 213;
inline constexpr DISPID DoubleBuffered = 214;
inline constexpr DISPID AlignDisabled = 215;
inline constexpr DISPID VisibleDockClientCount = 216;
inline constexpr DISPID Enabled = -514;
inline constexpr DISPID Validate = 217;
inline constexpr DISPID IsCancel = 218;
} // namespace dispid

// The interfaces themselves (IOrvane, IStdOrvaneForm in vtable order, the event
// interface's IID and dispids) are declared with the page protocol in
// pages/base/orvaneintf.h; the type library describes them.
using ::IOrvane;
using ::IStdOrvaneForm;

// ---------------------------------------------------------------------------
// Coclasses

enum class TCoClassKind {
    Template, // StdOrvaneForm: the page template, served by no factory
    Page, // a settings page (default interface IStdOrvaneForm)
    ClientObject, // default interface IClientObject
    Document, // default interface IDocumentObject
};

struct TCoClassEntry {
    const char* name;
    GUID clsid;
    TCoClassKind kind;
};

// All 136 coclasses in type library order.
const TCoClassEntry* CoClassTable(size_t* count);
// The coclass of that name (exact letter case), or null.
const TCoClassEntry* FindCoClass(const char* name);

// The type library as data: "Orvane", "Orvane Library", version 1.0.
const com::TTypeLibrary& TypeLibrary();

} // namespace Orvane_TLB
