#pragma once
// The System page: general options of the installation, list filters, compression,
// the generation journal and the mail server of the application server with its test.
#include "pages/base/page.h"

namespace System_Form {

using namespace StdOrvane_Form;

// The mail test's request for the settings on screen (the passwords masked).
struct TMailTestSettings {
    QString encoding, smtpHost, adminAddress, adminName, pop3Host, pop3Login, pop3Password;
    QString smtpLogin, smtpPassword, inboxProtocol;
    bool authentication = false, ssl = false;
    // The SMTP login and masked password go with the request (authentication on).
    bool smtpCredentials = false;
};
QString MailTestRequest(const TMailTestSettings& s);
// The box text of a test reply; raises EConvertError for an attribute that is
// neither a number nor a boolean word. `ok` is whether both parts succeeded.
QString MailTestResult(const xml::Element& reply, bool& ok);

class TfrmSystem : public TStdOrvaneForm {
public:
    explicit TfrmSystem(vcl::TComponent* AOwner = nullptr);

    void cbxFilterAutorefreshDocClick(vcl::TObject* sender);
    void cbxFilterAutorefreshDictClick(vcl::TObject* sender);
    void CBInBoxProtocolChange(vcl::TObject* sender);
    void cbSMTPAuthenticationClick(vcl::TObject* sender);
    void rbPOP3Click(vcl::TObject* sender);
    void rbSMTPClick(vcl::TObject* sender);
    void btnTestClick(vcl::TObject* sender);

    vcl::TPageControl* pcSystem = nullptr;
    vcl::TTabSheet* tsCommon = nullptr;
    vcl::TTabSheet* tsMail = nullptr;
    vcl::TFlowPanel* panCommon = nullptr;
    vcl::TGroupBox* gbxSysEvents = nullptr;
    vcl::TLabel* lblFilterDateValue = nullptr;
    vcl::TLabel* LInboxAddres = nullptr;
    vcl::TLabel* lblSMTPLogin = nullptr;
    vcl::TLabel* lblSMTPPassword = nullptr;
    vcl::TComboBox* cmbConsistencySendtype = nullptr;
    vcl::TComboBox* cbFilterDateValue = nullptr;
    vcl::TComboBox* cmbMailEncoding = nullptr;
    vcl::TComboBox* CBInBoxProtocol = nullptr;
    vcl::TCheckBox* cbxFilterAutorefreshDoc = nullptr;
    vcl::TCheckBox* cbxAutoFetchDoc = nullptr;
    vcl::TCheckBox* cbxFilterAutorefreshDict = nullptr;
    vcl::TCheckBox* cbxAutoFetchDict = nullptr;
    vcl::TCheckBox* cbSMTPAuthentication = nullptr;
    vcl::TCheckBox* CBSSL = nullptr;
    vcl::TRadioButton* rbPOP3 = nullptr;
    vcl::TRadioButton* rbSMTP = nullptr;
    vcl::TEdit* edtMailPOP3Host = nullptr;
    vcl::TEdit* edtMailSMTPHost = nullptr;
    vcl::TEdit* edtSenderName = nullptr;
    vcl::TEdit* edtSenderAddress = nullptr;
    vcl::TEdit* edtMailPOP3Login = nullptr;
    vcl::TEdit* edtMailPOP3Password = nullptr;
    vcl::TEdit* edtMailSMTPLogin = nullptr;
    vcl::TEdit* edtMailSMTPPassword = nullptr;
    vcl::TButton* btnTest = nullptr;

protected:
    // The page's rows, layout and keys of code; the extended page builds on them.
    // `makeControls` makes the page's own controls the layout names, before it is built.
    TfrmSystem(vcl::TComponent* AOwner, const TKeyRows& rows, const TLayoutList& layout, TCustomKeys custom,
        const std::function<void(TfrmSystem*)>& makeControls);

private:
    void Build(const TKeyRows& rows, const TLayoutList& layout, TCustomKeys custom,
        const std::function<void(TfrmSystem*)>& makeControls);
    void ApplyFetchDependency(vcl::TCheckBox* refresh, vcl::TCheckBox* fetch);
    void ApplyAuthentication();
    // The SMTP credentials a save or the test sends; false when authentication is off.
    bool SmtpCredentials(QString& login, QString& maskedPassword) const;
};

const TKeyRows& SystemRows();
const TLayoutList& SystemLayout();
// The layout with `commonTail` placed at the end of the common tab's flow panel.
TLayoutList MakeSystemLayout(const QStringList& commonTail);

} // namespace System_Form
