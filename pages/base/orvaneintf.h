#pragma once
// The page protocol: the interfaces through which the settings window (and any host)
// drives a settings page. Standard COM layout: every method returns an HRESULT and a
// failure carries its message in the thread's error information. Both interfaces are
// dual: each answers late-bound calls from its own dispatch table, by the names and
// dispids noted here (those of the type library).
#include "platform/com/comptr.h"
#include "platform/com/comtypes.h"

struct IClientObject;

// Page to window messages, sent synchronously to the window that hosts the page.
inline constexpr com::UINT WM_APP_BASE = 0x8000;
inline constexpr com::UINT WM_PAGE_NEXT = WM_APP_BASE + 1; // focus the window's control after the page
inline constexpr com::UINT WM_PAGE_CLOSE = WM_APP_BASE + 4; // run the window's close action
inline constexpr com::UINT WM_PAGE_PREV = WM_APP_BASE + 5; // focus the window's control before the page

// Catalogue and value exchange (dual).
struct IOrvane : com::IDispatch {
    static constexpr com::GUID kIID = com::MakeGUID("931bbb00-4484-4ee2-993e-d3c3973f4deb");
    using Base = com::IDispatch;

    virtual com::HRESULT SetFirst() = 0; // dispid 1
    virtual com::HRESULT GetPropNamesStr(com::BSTR* names) = 0; // dispid 2
    virtual com::HRESULT GetPropsStr(com::BSTR* props) = 0; // dispid 3
    virtual com::HRESULT SetPropsStr(com::BSTR props) = 0; // dispid 4
    virtual com::HRESULT Init(IClientObject* aObj) = 0; // dispid 18
    virtual com::HRESULT SetLast() = 0; // dispid 5
    // dispid 201: the page's minimum size, packed into the 32 bits: the minimum width
    // in the low 16 bits, the minimum height in the high 16 bits (each clamped to
    // 0..65535). The window sizes its page area from it; a page sets it with
    // SetConstraints (or TLayout::MinSize) in its constructor.
    virtual com::HRESULT Get_ControlConstraints(int32_t* value) = 0;
    virtual com::HRESULT Validate(com::BSTR* msg, com::VARIANT_BOOL* validated) = 0; // dispid 202
    virtual com::HRESULT Get_HideProp(com::VARIANT_BOOL* value) = 0; // dispid 10
    virtual com::HRESULT Set_HideProp(com::VARIANT_BOOL value) = 0;

protected:
    ~IOrvane() = default;
};

// The page control's default interface (dual): the ActiveX form's properties, then
// validation and the cancel query.
struct IStdOrvaneForm : com::IDispatch {
    static constexpr com::GUID kIID = com::MakeGUID("4ef0f7e5-09af-4f45-8100-732e958eb3b4");
    using Base = com::IDispatch;

    virtual com::HRESULT Get_Visible(com::VARIANT_BOOL* value) = 0; // 201
    virtual com::HRESULT Set_Visible(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Get_AutoScroll(com::VARIANT_BOOL* value) = 0; // 202
    virtual com::HRESULT Set_AutoScroll(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Get_AutoSize(com::VARIANT_BOOL* value) = 0; // 203
    virtual com::HRESULT Set_AutoSize(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Get_AxBorderStyle(int32_t* value) = 0; // 204
    virtual com::HRESULT Set_AxBorderStyle(int32_t value) = 0;
    virtual com::HRESULT Get_Caption(com::BSTR* value) = 0; // -518
    virtual com::HRESULT Set_Caption(com::BSTR value) = 0;
    virtual com::HRESULT Get_Color(uint32_t* value) = 0; // -501
    virtual com::HRESULT Set_Color(uint32_t value) = 0;
    virtual com::HRESULT Get_Font(com::IDispatch** value) = 0; // -512
    virtual com::HRESULT Set_Font(com::IDispatch* value) = 0;
    virtual com::HRESULT _Set_Font(com::IDispatch** value) = 0;
    virtual com::HRESULT Get_KeyPreview(com::VARIANT_BOOL* value) = 0; // 205
    virtual com::HRESULT Set_KeyPreview(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Get_PixelsPerInch(int32_t* value) = 0; // 206
    virtual com::HRESULT Set_PixelsPerInch(int32_t value) = 0;
    virtual com::HRESULT Get_PrintScale(int32_t* value) = 0; // 207
    virtual com::HRESULT Set_PrintScale(int32_t value) = 0;
    virtual com::HRESULT Get_Scaled(com::VARIANT_BOOL* value) = 0; // 208
    virtual com::HRESULT Set_Scaled(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Get_Active(com::VARIANT_BOOL* value) = 0; // 209
    virtual com::HRESULT Get_DropTarget(com::VARIANT_BOOL* value) = 0; // 210
    virtual com::HRESULT Set_DropTarget(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Get_HelpFile(com::BSTR* value) = 0; // 211
    virtual com::HRESULT Set_HelpFile(com::BSTR value) = 0;
    virtual com::HRESULT Get_ScreenSnap(com::VARIANT_BOOL* value) = 0; // 212
    virtual com::HRESULT Set_ScreenSnap(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Get_SnapBuffer(int32_t* value) = 0; // 213
    virtual com::HRESULT Set_SnapBuffer(int32_t value) = 0;
    virtual com::HRESULT Get_DoubleBuffered(com::VARIANT_BOOL* value) = 0; // 214
    virtual com::HRESULT Set_DoubleBuffered(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Get_AlignDisabled(com::VARIANT_BOOL* value) = 0; // 215
    virtual com::HRESULT Get_VisibleDockClientCount(int32_t* value) = 0; // 216
    virtual com::HRESULT Get_Enabled(com::VARIANT_BOOL* value) = 0; // -514
    virtual com::HRESULT Set_Enabled(com::VARIANT_BOOL value) = 0;
    virtual com::HRESULT Validate(com::BSTR* msg, com::VARIANT_BOOL* validated) = 0; // 217
    virtual com::HRESULT Get_IsCancel(com::VARIANT_BOOL* value) = 0; // 218

protected:
    ~IStdOrvaneForm() = default;
};

// The page's event interface (a dispatch interface the host's sink implements).
inline constexpr com::GUID IID_IStdOrvaneFormEvents = com::MakeGUID("e7685d80-fb8e-4645-8807-bb5dfeee0469");

// Dispids of the event interface.
enum : com::DISPID {
    DISPID_OnActivate = 201,
    DISPID_OnClick = 202,
    DISPID_OnCreate = 203,
    DISPID_OnDblClick = 204,
    DISPID_OnDestroy = 205,
    DISPID_OnDeactivate = 206,
    DISPID_OnKeyPress = 207,
    DISPID_OnPaint = 208,
};
