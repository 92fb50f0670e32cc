#pragma once
// "Отчетные параметры": the report parameters window. On the left the catalogue of
// report parameters as a tree; on the right the controls of the selected parameter,
// built from its server form description, for the common value ("Общие") or a user's
// own value ("Пользовательские"), as the user's access allows. OK and Apply insert or
// update the "REPPARAM" record; "Применить для пользователей" writes the value for a
// choice of users; Ctrl+F6 shows its history, Ctrl+F12 its XML.
//
// Requests (all through Servintf::ExecXML):
//   <REFERENCE ref_name="REPPARAM" action="read" NAME="reportparam.classlist"/>  the catalogue
//   <REPFORM action="get_rep_form" ID="3"/>                                      a form description
//   <REFERENCE ref_name="REPPARAM" action="read" ID="12" />                      a record
//   <REFERENCE ID=".." VERSION=".." SYSUSER_ID=".." NAME=".." CAPTION=".." action="insert|update"
//              ref_name="REPPARAM"><PARAM_VALUE><![CDATA[<PARAMS .../>]]></PARAM_VALUE></REFERENCE>
//   <REFERENCE ref_name="REPPARAM" action="save" OVERWRITE="1"><REPPARAM NAME CAPTION SYSUSER_ID>
//              <PARAM_VALUE>..</PARAM_VALUE></REPPARAM></REFERENCE>            once per chosen user
#include "platform/client/clientobject.h"
#include "platform/client/formedctrls.h"
#include "platform/client/refedit.h"
#include "platform/client/stdcustomform.h"
#include "platform/runtime/controls/zucontrols.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"
#include "platform/xml/dom.h"

#include <QVariant>
#include <memory>
#include <vector>

// The payload of one tree leaf: the report parameter it stands for.
class TParamObject : public vcl::TObject {
public:
    explicit TParamObject(QString formName) : FormName(std::move(formName)) { }
    QString FormName;
};

namespace SysParam_Form {

// One line of the report parameter catalogue: the tree path and the parameter name.
struct TCatalogueLine {
    QString path;
    QString name;
};

// The lines that make leaves, in catalogue order: a line whose path, trimmed, is empty
// makes none; the name is that of the first line with the same path, trimmed.
std::vector<TCatalogueLine> ParseCatalogue(const QString& text);

// The question before changes are discarded.
inline const QString kDiscardQuestion = QStringLiteral("Параметры не сохранены,\r\nПродолжить?");

} // namespace SysParam_Form

class TSysParamForm : public TStdCustomForm {
public:
    explicit TSysParamForm(vcl::TComponent* AOwner = nullptr);
    ~TSysParamForm() override;

    void Init(IClientObject* obj, const QString& params) override;
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;
    void GetFormParams(vcl::TStrings& lines) override;
    void SetFormParams(const vcl::TStrings& lines) override;

    // Reads a record by its ID and shows it (the version is not used).
    void Load(int64_t id, int64_t version);
    // Takes ID, VERSION and the value from a record element.
    void XMLToForm(const xml::Element& record);
    // Writes the record: ID, VERSION, SYSUSER_ID, then NAME, CAPTION and PARAM_VALUE.
    void FormToXML(xml::Element& record);

    virtual void ExecAction(const QString& action);
    virtual void DoUpdate();
    virtual void DoInsert();
    virtual void Save();

    // The record as the text of a "REFERENCE" element.
    QString GetRecordXML();

    // Controls.
    Zutreeview::TZuTreeView* TreeView = nullptr;
    vcl::TSplitter* Splitter = nullptr;
    vcl::TTabControl* tabSettingsType = nullptr;
    vcl::TCheckBox* chkActive = nullptr;
    TReferenceEdit* edtSysUser = nullptr;
    vcl::TBevel* Bevel1 = nullptr;
    TStdFormedCtrlsFrame* fr_Controls = nullptr;
    vcl::TBevel* Bevel2 = nullptr;
    vcl::TPanel* pnl_Bottom = nullptr;
    vcl::TButton* btn_Default = nullptr;
    vcl::TButton* btn_OK = nullptr;
    vcl::TButton* btn_Cancel = nullptr;
    vcl::TButton* ApplyButton = nullptr;
    vcl::TPopupMenu* ApplyPopupMenu = nullptr;
    vcl::TMenuItem* N1 = nullptr;

    // Actions.
    vcl::TAction* OkAction = nullptr;
    vcl::TAction* ApplyAction = nullptr;
    vcl::TAction* DefaultAction = nullptr;
    vcl::TAction* actShowXMLData = nullptr;
    vcl::TAction* actHistoryModify = nullptr;
    vcl::TAction* actApplyToUser = nullptr;
    vcl::TAction* actPopupMenu = nullptr;

    // State, for the host and for tests.
    int64_t IDField() const { return FIDField; }
    int64_t VersionField() const { return FVersionField; }
    bool IsNew() const { return FIsNew; }
    bool IsModified() const { return FIsModified; }
    const QString& FormName() const { return FFormName; }
    int64_t IDForm() const { return FIDForm; }
    bool ActiveUserTab() const { return FActiveUserTab; }
    bool AccessCommonReadOnly() const { return FAccessCommonReadOnly; }
    bool AccessUserReadOnly() const { return FAccessUserReadOnly; }
    bool UserGroupEdit() const { return FUserGroupEdit; }
    vcl::TSpeedButton* MenuDropDown() const { return Fbtn_MenuDropDown; }
    const QString& TreeViewPath() const { return FTreeViewPath; }
    // The tree node of a path ("Смета/Подписи"), letter case ignored; null when none.
    vcl::TTreeNode* FindNode(const QString& path) const;

protected:
    void CMChanged(vcl::TControl* changed) override;
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action) override;

private:
    void FormShow(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void FormMouseWheel(vcl::TObject* Sender, vcl::TShiftState Shift, int WheelDelta, int X, int Y, bool& Handled);
    void SetupTabs();
    void BuildTree();
    void TreeViewChanging(vcl::TObject* Sender, vcl::TTreeNode* Node, bool& AllowChange);
    void TreeViewChange(vcl::TObject* Sender, vcl::TTreeNode* Node);
    void ShowParam();
    void RefreshView();
    bool LeaveCheck();
    void tabSettingsTypeChanging(vcl::TObject* Sender, bool& AllowChange);
    void tabSettingsTypeChange(vcl::TObject* Sender);
    void edtSysUserChange(vcl::TObject* Sender);
    void chkActiveClick(vcl::TObject* Sender);
    void LocateParam(const QString& paramName);
    void WriteParamValue(xml::Element& record);
    void ApplyToUsers(const QString& ids);
    void SetModified(bool value);
    void UpdateApplyToUser();
    void PlaceArrow(bool visible);
    bool HasUser() const;
    // The user in edtSysUser as a number, 0 when none or not a number.
    int64_t ShownUser() const;
    bool ReadOnlyNow() const;
    // The cached row of a parameter (letter case ignored) and owner: its ID and
    // VERSION, or nothing.
    struct TRowKey {
        int64_t id = -1;
        int64_t version = -1;
        QString value;
    };
    std::optional<TRowKey> FindRow(const QString& name, const QString& userKey) const;
    IFieldEditorFactory* GetEditorFactory(TStdFormedCtrlsFrame* frame);
    TFieldEditor* CheckField(TStdFormedCtrlsFrame* frame, const xml::Element& field);

    void OkActionExecute(vcl::TObject* Sender);
    void ApplyActionExecute(vcl::TObject* Sender);
    void DefaultActionExecute(vcl::TObject* Sender);
    void actApplyToUserExecute(vcl::TObject* Sender);
    void actHistoryModifyExecute(vcl::TObject* Sender);
    void actShowXMLDataExecute(vcl::TObject* Sender);
    void actPopupMenuExecute(vcl::TObject* Sender);

    int64_t FIDField = -1;
    bool FIsNew = true;
    int64_t FVersionField = -1;
    bool FIsModified = false;
    bool FUserGroupEdit = false;
    QString FFormName;
    int64_t FIDForm = -1;
    bool FInternalCall = false;
    bool FApplyActionBlocked = false;
    bool FActiveUserTab = false;
    bool FAccessCommonReadOnly = true;
    bool FAccessUserReadOnly = true;
    std::vector<std::unique_ptr<TParamObject>> fr_List;
    QVariant FOldSysUser;
    std::vector<vcl::TControl*> FIgnoreEditors;
    QString FTreeViewPath;
    xml::Element FCachedElem;
    xml::Document FCachedDoc;
    vcl::TSpeedButton* Fbtn_MenuDropDown = nullptr;
    vcl::TPanel* FArrowPanel = nullptr;
    bool FArrowShown = false;
};

// The client object of the window (coclass SysParam): Show creates the window once.
class TSysParamModule : public TClientObject {
public:
    TSysParamForm* Window() const;

protected:
    void DoShow() override;
};
