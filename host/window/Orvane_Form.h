#pragma once
// The "Системные параметры" window and the client object that opens it.
//
// Tfrm_Orvane reads the page catalogue, creates every page as a control by its COM
// name (the error page for a name that cannot be resolved), files it in the page tree,
// loads all values in one request, validates the current page when the user leaves it,
// saves all values in one request on Apply and OK, and moves the keyboard between the
// tree, the page and the buttons. TOrvane (coclass SysParams) creates the window,
// checks with the server before showing it and routes the pages' notifications.
#include "host/window/sysparamsession.h"

#include "platform/client/clientobject.h"
#include "platform/client/stdcustomform.h"
#include "platform/rtl/classes.h"
#include "platform/runtime/controls/zucontrols.h"
#include "platform/runtime/controls/zuolectrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"

#include <memory>
#include <vector>

struct IOrvane;
class TStdOrvaneForm;

class Tfrm_Orvane : public TStdCustomForm {
public:
    explicit Tfrm_Orvane(vcl::TComponent* AOwner = nullptr);
    ~Tfrm_Orvane() override;

    // The window's load (from FormShow): the tree, then the values.
    void LoadAll();
    // Creates one page and files it under the tree path; false when it asked to be hidden.
    bool AddPage(const QString& comName, const QString& path);
    // The save of Apply and OK.
    void SaveAll();
    // Validates the current page; raises with its message when it refuses.
    void ValidateCurrent();

    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;
    void GetFormParams(vcl::TStrings& lines) override;
    void SetFormParams(const vcl::TStrings& lines) override;
    bool CMDialogKey(vcl::Word key, vcl::TShiftState shift) override;

    bool IsModified() const { return FIsModified; }
    bool ExpandAll() const { return FExpandAll; }
    const QString& SelectedObjectName() const { return FSelectedObjectName; }
    int CurrentAbsoluteIndex() const { return curAbsoluteIndex; }
    Orvane_Form::TSysParamSession& Session() { return FSession; }

    // One kept page: its control, its COM name (FGUIDList), its page interface.
    struct TPage {
        Zuolectrls::TMOleControl* control = nullptr;
        QString comName;
        com::ComPtr<IOrvane> orvane;
        // The page's notification interface, asked for once when the page is added
        // (null for a page without one): every notification reaches every such page.
        com::ComPtr<INotifyHandler> notify;
        TStdOrvaneForm* form = nullptr; // null for a page of another library
    };
    const std::vector<std::unique_ptr<TPage>>& Pages() const { return fr_List; }
    // The page of a tree node (null for a folder).
    TPage* PageOf(vcl::TTreeNode* node) const;
    TPage* CurrentPage() const;

    Zutreeview::TZuTreeView* TreeView = nullptr;
    vcl::TSplitter* Splitter1 = nullptr;
    vcl::TPanel* pnl_Prop = nullptr;
    vcl::TPanel* pnl_Bottom = nullptr;
    vcl::TBevel* Bevel1 = nullptr;
    vcl::TButton* btn_OK = nullptr;
    vcl::TButton* btn_Cancel = nullptr;
    vcl::TButton* btn_Apply = nullptr;
    vcl::TAction* act_OK = nullptr;
    vcl::TAction* act_Apply = nullptr;
    vcl::TAction* actHistoryModify = nullptr;

protected:
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action) override;
    void CloseActionExecute(vcl::TObject* Sender) override;

private:
    // The tree's designed width, and the least the splitter may leave it.
    static constexpr int kTreeWidth = 201;
    static constexpr int kMinTreeWidth = 120;

    void FormShow(vcl::TObject* Sender);
    void FitTreeAndPages();
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void TreeViewChanging(vcl::TObject* Sender, vcl::TTreeNode* Node, bool& AllowChange);
    void TreeViewChange(vcl::TObject* Sender, vcl::TTreeNode* Node);
    void act_OKExecute(vcl::TObject* Sender);
    void act_ApplyExecute(vcl::TObject* Sender);
    void act_ApplyUpdate(vcl::TObject* Sender);
    void actHistoryModifyExecute(vcl::TObject* Sender);
    void pnl_PropEnter(vcl::TObject* Sender);
    void PropPanelWndProc(vcl::TMessage& Message);
    void ClearPages();
    bool ValidatePage(TPage* page, QString& msg);
    vcl::TTreeNode* CurrentNode() const;

    std::vector<std::unique_ptr<TPage>> fr_List;
    vcl::TStringList FGUIDList;
    bool FExpandAll = false;
    bool doChange = true;
    QString FSelectedObjectName;
    int curAbsoluteIndex = 0;
    bool FIsModified = false;
    bool fl_RevOrder = false;
    bool FCanUndo = false;
    Orvane_Form::TSysParamSession FSession;
};

// The client object of coclass SysParams.
class TOrvane : public TClientObject {
public:
    TOrvane();
    Tfrm_Orvane* Window() const;

protected:
    void InternalInit() override;
    void DoShow() override;
};

namespace Orvane_Form {
// The class identifier of the error page (coclass Err), the window's fallback.
com::CLSID ErrPageClassID();
} // namespace Orvane_Form
