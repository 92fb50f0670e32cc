#pragma once
// The signature page of this edition: the general, control and import settings of its
// parent, and a tab of exemptions from signature checks, by originating system and by
// organisation with the document classes exempted for each.
//
// "sign.orgs.ignore" holds the organisations as
//     <ORGS_IGNORE><ORG_IGNORE ID="101" DOCCLASS_IDS="11,13"/>...</ORGS_IGNORE>
// (DOCCLASS_IDS empty when no class is chosen). Organisations are added from the
// organisation reference's list window (the child "ORG_Insert", offering only those
// not listed yet); the classes of a row are chosen in the class reference's window,
// limited to the classes the server exempts. A stored value that is not XML shows an
// empty list, is said once after the load and is saved back as stored while the
// list is left alone.
#include "pages/admin/SignProp_Form.h"
#include "pages/base/rulelistxml.h"
#include "platform/client/listframe.h"

#include <vector>

namespace ZebSignProp_Form {

using namespace StdOrvane_Form;

// The document classes whose signatures may be left unchecked for an organisation.
const std::vector<int64_t>& ExemptDocClasses();
// The parameter text of the class choice: "MULTISELECT=1,MULTISELECTNULLABLE=1,
// "ID_LIST=3,10,...""
QString DocClassChoiceParams();
// The parameter text of the organisation choice for the listed ids:
// MULTISELECT=1,"LIST_EXCEPT=<ids>"
QString OrgChoiceParams(const QStringList& listedIds);
// Whether a row's classes (comma text) include one of the filter's; a row without
// classes never does. Raises vcl::EConvertError for a class that is not a number.
bool ClassesPassFilter(const QString& docClassIds, const std::vector<int64_t>& filter);

class TZebSignPropForm : public SignProp_Form::TSignPropForm {
public:
    explicit TZebSignPropForm(vcl::TComponent* AOwner = nullptr);

    bool HandlesNotifications() const override { return true; }
    // The confirmed choice of the organisation window ("ORG_Insert", event 0) adds one
    // row per chosen organisation; other events and senders are left alone.
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;

    void fr_OrgListNewActionExecute(vcl::TObject* sender);
    void fr_OrgListEditActionExecute(vcl::TObject* sender);
    void refDocClassCloseOK(vcl::TObject* sender);
    void edtDocClassFilterChange(vcl::TObject* sender);
    void cdsOrgFilter(Ndataset::TNDataSet& dataSet, bool& accept);

    // The changes of the class filter and of the hidden class choice are no edits.
    void CMChanged(vcl::TControl* changed) override;

    vcl::TTabSheet* tbUsage = nullptr;
    vcl::TRadioGroup* rgrSignRulesIgnore_Sys = nullptr;
    Tfr_ListFilter* fr_OrgList = nullptr;
    vcl::TPanel* panOrgListFilter = nullptr;
    TReferenceEdit* edtDocClassFilter = nullptr;
    TReferenceEdit* refDocClass = nullptr;
    // The exempted organisations: ID (indexed), DOCCLASS_IDS; the grid shows the
    // organisation's caption (OrgCaption) and the classes.
    Ndatastore::TNDataStore strOrg;
    Ndataset::TNDataSet cdsOrg{nullptr};

    // The list as it is saved ("sign.orgs.ignore" of the rows alone).
    QString OrgsXML() const;
    // The ids of every listed organisation, whatever the filter shows.
    QStringList ListedOrgIds() const;

protected:
    void InternalInit(IClientObject* aObj) override;

private:
    void LoadOrgs(const QString& value);
    std::vector<int64_t> FDocClassFilter;
    // The row whose classes the class window is choosing (-1: none).
    int64_t FClassesRowID = -1;
    BaseStdRuleList_Form::TRuleListKeeper FOrgsKeeper;
};

} // namespace ZebSignProp_Form
