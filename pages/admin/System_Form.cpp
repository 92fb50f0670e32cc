/*
 * Builds the system settings page, whose common and mail tabs come from a table of key rows and a
 * layout; an extended page can pass its own rows, layout, handlers and controls through the second
 * constructor. Build() does the work for both constructors: it makes the extra controls, registers
 * load and save pairs for keys that need converting, calls BuildPage, then attaches clicks and
 * hooks. Some controls depend on others, and the same functions bring them into line at
 * construction, on a click and after a load. The test button sends what the controls hold at that
 * moment and shows the outcome from the reply.
 */
#include "pages/admin/System_Form.h"

#include "platform/client/client_utils.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/dialogs.h"
#include "platform/xml/dom.h"

namespace System_Form {

using K = TControlKind;
using Client_utils::kMailPasswordMask;

namespace {

// The position matters: sysevent.sendtype stores the index less one, so the four entries stand for
// -1 to 2. An entry inserted before the end would shift the meaning of values already stored, and
// a fifth one would also need a higher limit in the load handler.
const QStringList kSendTypes = {QStringLiteral("не отправлять"), QStringLiteral("отправлять все"),
    QStringLiteral("отправлять ошибки и предупреждения"), QStringLiteral("отправлять только ошибки")};
// Here the index itself is stored, 0 to 3, and the load handler checks against 3.
const QStringList kDateFilterKinds = {QStringLiteral("Ничего"), QStringLiteral("Текущую системную дату"),
    QStringLiteral("Рабочую дату системы"), QStringLiteral("Дату операционного дня")};
// Stored as text, not by index. An unknown or empty stored encoding loads as the first entry, so
// putting another one in front changes that fallback.
const QStringList kEncodings
    = {QStringLiteral("Cp866"), QStringLiteral("Cp1251"), QStringLiteral("KOI8_R"), QStringLiteral("ISO8859_5")};
// Also stored as text, with POP3 as the fallback. The chosen entry appears in the label of the
// inbox address too.
const QStringList kInboxProtocols = {QStringLiteral("POP3"), QStringLiteral("IMAP")};

// Passwords are plain text in the edits and masked in the keys and in the test request, so a value
// is masked at the point where it leaves an edit.
QString Masked(const QString& password) { return Client_utils::EncodeXorMask(password, kMailPasswordMask); }
// Expects text made by Masked(), since both use the same mask.
QString Unmasked(const QString& stored) { return Client_utils::DecodeXorMask(stored, kMailPasswordMask); }

// A reply attribute as the boolean it carries: absent is "0".
bool ReplyFlag(const xml::Element& e, const QString& name)
{
    const QString v = e.hasAttribute(name) ? e.getAttribute(name) : QStringLiteral("0");
    bool b = false;
    // Throws on a value that is no boolean, so that a malformed reply is not taken for a failed
    // mail test.
    if (!vcl::TryStrToBool(v, b))
        throw vcl::EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(v));
    return b;
}

// "Ok" is padded with four spaces to the six letters of the other word, so both results have the
// same length.
QString OkWord(bool ok) { return ok ? QStringLiteral("Ok    ") : QStringLiteral("Ошибка"); }

} // namespace

// Expects both passwords already masked and writes them as they are given.
QString MailTestRequest(const TMailTestSettings& s)
{
    xml::Element e = Xmlutils::CreateElement(QStringLiteral("REFERENCE"));
    e.setAttribute(QStringLiteral("ref_name"), QStringLiteral("MAIL"));
    e.setAttribute(QStringLiteral("action"), QStringLiteral("test_mail"));
    e.setAttribute(QStringLiteral("ENCODING"), s.encoding);
    e.setAttribute(QStringLiteral("SMTP_HOST"), s.smtpHost);
    e.setAttribute(QStringLiteral("ADMIN_ADDRESS"), s.adminAddress);
    e.setAttribute(QStringLiteral("ADMIN_NAME"), s.adminName);
    // Tells only whether the box is ticked; whether a login follows is decided by smtpCredentials
    // below.
    e.setAttribute(QStringLiteral("SMTP_AUTHENTICATION"), vcl::BoolTo01Str(s.authentication));
    e.setAttribute(QStringLiteral("POP3_HOST"), s.pop3Host);
    e.setAttribute(QStringLiteral("POP3_LOGIN"), s.pop3Login);
    e.setAttribute(QStringLiteral("SSL"), vcl::BoolTo01Str(s.ssl));
    e.setAttribute(QStringLiteral("INBOX_PROTOCOL"), s.inboxProtocol);
    e.setAttribute(QStringLiteral("POP3_PASSWORD"), s.pop3Password);
    // Without credentials the two attributes are left out altogether rather than sent empty.
    if (s.smtpCredentials) {
        e.setAttribute(QStringLiteral("SMTP_LOGIN"), s.smtpLogin);
        e.setAttribute(QStringLiteral("SMTP_PASSWORD"), s.smtpPassword);
    }
    return e.xml();
}

QString MailTestResult(const xml::Element& reply, bool& ok)
{
    // Both flags are read before they are combined, so each gets its own line in the text. With
    // SMTP_SEND="1" and no POP3_CONNECT the first line says Ok, the second reports an error, and
    // ok becomes false.
    const bool sent = ReplyFlag(reply, QStringLiteral("SMTP_SEND"));
    const bool connected = ReplyFlag(reply, QStringLiteral("POP3_CONNECT"));
    ok = sent && connected;
    return QStringLiteral("Отправка тестового электронного сообщения - ") + OkWord(sent) + QStringLiteral("\n")
        + QStringLiteral("Вход на сервер входящей электронной почты - ") + OkWord(connected);
}

// clang-format off
const TKeyRows& SystemRows()
{
    // The order of the mail rows matters. mail.smtp.authentication must load before the SMTP login
    // and password, whose handlers look at its box, and mail.smtp.password must come after both
    // logins and the POP3 password, because its handler compares the two pairs. The filter rows
    // are inverse flags: their captions say that something is switched off, so a tick is the
    // opposite of the stored flag.
    static const TKeyRows rows = {
        TKeyRow{.name = "mail.smtp.host", .control = "edtMailSMTPHost", .kind = K::Edit,
                .caption = "Адрес сервера исходящей почты (SMTP)"},
        TKeyRow{.name = "mail.pop3.host", .control = "edtMailPOP3Host", .kind = K::Edit},
        TKeyRow{.name = "mail.admin.name", .control = "edtSenderName", .kind = K::Edit, .caption = "Имя"},
        TKeyRow{.name = "mail.admin.address", .control = "edtSenderAddress", .kind = K::Edit,
                .caption = "Адрес электронной почты"},
        TKeyRow{.name = "mail.pop3.login", .control = "edtMailPOP3Login", .kind = K::Edit, .caption = "Пользователь:"},
        TKeyRow{.name = "mail.pop3.password", .control = "edtMailPOP3Password", .kind = K::Edit, .caption = "Пароль:"},
        TKeyRow{.name = "mail.smtp.authentication", .control = "cbSMTPAuthentication", .kind = K::CheckBox,
                .caption = "SMTP-серверу требуется аутентификация"},
        TKeyRow{.name = "mail.smtp.login", .control = "edtMailSMTPLogin", .kind = K::Edit},
        TKeyRow{.name = "mail.smtp.password", .control = "edtMailSMTPPassword", .kind = K::Edit},
        TKeyRow{.name = "mail.encoding", .control = "cmbMailEncoding", .kind = K::ComboBox,
                .caption = "Кодировка писем:", .items = kEncodings},
        TKeyRow{.name = "system.every_action_in_own_transaction", .control = "chk_System_TaskTrans",
                .kind = K::CheckBox, .caption = "Выполнять групповые задания в отдельных транзакциях"},
        TKeyRow{.name = "sysevent.sendtype", .control = "cmbConsistencySendtype", .kind = K::ComboBox,
                .caption = "Тип отправки", .items = kSendTypes},
        TKeyRow{.name = "docjournal.mode", .control = "cbxDocJournal", .kind = K::CheckBox,
                .caption = "Сохранять историю изменения документов", .read = TFlagRead::Unless0},
        TKeyRow{.name = "dataobjectchangelog.enable", .control = "chkDataObjectChangeLogEnable", .kind = K::CheckBox,
                .caption = "Сохранять историю изменений объктов системы"},
        TKeyRow{.name = "DOC_DATE_FILTER_KIND", .control = "cbFilterDateValue", .kind = K::ComboBox,
                .items = kDateFilterKinds},
        TKeyRow{.name = "filter.autorefresh", .control = "cbxFilterAutorefreshDoc", .kind = K::CheckBox,
                .caption = "Отключить автоприменение фильтрации в списках документов", .rule = TKeyRule::InverseFlag,
                .read = TFlagRead::Unless0},
        TKeyRow{.name = "filter.autofetch.doc", .control = "cbxAutoFetchDoc", .kind = K::CheckBox,
                .caption = "Отключить закачку данных при открытии формы документов", .rule = TKeyRule::InverseFlag,
                .read = TFlagRead::Unless0},
        TKeyRow{.name = "filter.autorefresh.dict", .control = "cbxFilterAutorefreshDict", .kind = K::CheckBox,
                .caption = "Отключить автоприменение фильтрации в списках справочников",
                .rule = TKeyRule::InverseFlag, .read = TFlagRead::Unless0},
        TKeyRow{.name = "filter.autofetch.dict", .control = "cbxAutoFetchDict", .kind = K::CheckBox,
                .caption = "Отключить закачку данных при открытии формы справочников", .rule = TKeyRule::InverseFlag,
                .read = TFlagRead::Unless0},
        TKeyRow{.name = "generation.autoclean", .control = "cbxAutoCleanGeneration", .kind = K::CheckBox,
                .caption = "Автоматическая очистка журнала поколений", .read = TFlagRead::OneOrEmpty},
        TKeyRow{.name = "compression.client", .control = "cbClientCompression", .kind = K::CheckBox,
                .caption = "Включить клиентское сжатие данных"},
        TKeyRow{.name = "compression.server", .control = "cbServerCompression", .kind = K::CheckBox,
                .caption = "Включить серверное сжатие данных"},
        TKeyRow{.name = "mail.appserver.address", .control = "edtAddressAppServer", .kind = K::Edit,
                .caption = "Адрес электронной почты"},
        TKeyRow{.name = "check.save.attach_body", .control = "chkSaveAttachBody", .kind = K::CheckBox,
                .caption = "Не сохранять аттачи в истории изменений"},
        TKeyRow{.name = "mail.ssl", .control = "CBSSL", .kind = K::CheckBox, .caption = "Защищенное соединение (SSL)"},
        TKeyRow{.name = "mail.inboxprotocol", .control = "CBInBoxProtocol", .kind = K::ComboBox,
                .caption = "Протокол входящей почты", .items = kInboxProtocols},
    };
    // clang-format on
    return rows;
}

// The common tab's flow panel ends with `commonTail` (the extended page's controls,
// which its constructor then moves to their places).
// clang-format off
TLayoutList MakeSystemLayout(const QStringList& commonTail)
{
    // The flow panel and the scroll box are still open where this list ends, so commonTail lands
    // inside the panel. The mail list then begins with the two End() entries that close them. An
    // entry of commonTail is placed as a plain control name, so it cannot open or close a
    // container.
    TLayoutList l = {
        PageControl("pcSystem"),
        Sheet("tsCommon", "Общие"),
        ScrollBox("sbCommon"),
        Flow("panCommon"),
        "chk_System_TaskTrans", "cbxDocJournal", "chkDataObjectChangeLogEnable", "chkSaveAttachBody",
        Group("gbxSysEvents", "Cистемные события"), "cmbConsistencySendtype", End(),
        "lblFilterDateValue", "cbFilterDateValue",
        "cbxFilterAutorefreshDoc", "cbxAutoFetchDoc", "cbxFilterAutorefreshDict", "cbxAutoFetchDict",
        "cbClientCompression", "cbServerCompression", "cbxAutoCleanGeneration",
    };
    // clang-format on
    for (const QString& c : commonTail)
        l.push_back(TPlace(c));
    // clang-format off
    const TLayoutList mail = {
        End(), End(),
        CurrentSheet("tsMail", "Настройки электронной почты"),
        ScrollBox("sbMail"),
        Group("gbxMailServer", "Почтовый сервер"),
        Row(), "LInboxAddres", PlaceControl("edtMailPOP3Host", 1), End(),
        "edtMailSMTPHost", "cmbMailEncoding", "CBInBoxProtocol", "CBSSL",
        End(),
        Group("gbxAdmin", "Администратор"), "edtSenderName", "edtSenderAddress", End(),
        Group("gbxAuthentication", "Аутентификация"),
        "edtMailPOP3Login", "edtMailPOP3Password", "cbSMTPAuthentication", "rbPOP3", "rbSMTP",
        Row(), Space(20), "lblSMTPLogin", PlaceControl("edtMailSMTPLogin", 1), End(),
        Row(), Space(20), "lblSMTPPassword", PlaceControl("edtMailSMTPPassword", 1), End(),
        End(),
        Group("gbxAppServer", "Система"), "edtAddressAppServer", End(),
        Row(), "Label2", "btnTest", Stretch(), End(),
        Stretch(),
    };
    // clang-format on
    l.insert(l.end(), mail.begin(), mail.end());
    return l;
}

// clang-format off
const TLayoutList& SystemLayout()
{
    // The layout of the plain page, with nothing added to the common tab.
    static const TLayoutList layout = MakeSystemLayout({});
    return layout;
}

TfrmSystem::TfrmSystem(vcl::TComponent* AOwner) : TfrmSystem(AOwner, SystemRows(), SystemLayout(), {}, {}) {}

// For a page that extends this one. The rows, the layout and makeControls must agree on control
// names, and the rows and layout must still provide the controls that Build() looks up by name, so
// they are best made by adding to SystemRows() and MakeSystemLayout().
TfrmSystem::TfrmSystem(vcl::TComponent* AOwner, const TKeyRows& rows, const TLayoutList& layout, TCustomKeys custom,
                       const std::function<void(TfrmSystem*)>& makeControls)
    : TStdOrvaneForm(AOwner)
{
    Build(rows, layout, std::move(custom), makeControls);
}

// Takes custom by value because it adds the page's own pairs to it. A pair that the caller passed
// under one of the same keys is replaced. The pairs reach the controls through members that are
// filled only after BuildPage, so none may run before that.
void TfrmSystem::Build(const TKeyRows& rows, const TLayoutList& layout, TCustomKeys custom,
                       const std::function<void(TfrmSystem*)>& makeControls)
{
    // Controls the rows do not make: the labels the page re-captions or enables, the
    // radio buttons and the test button.
    auto label = [this](const char* name, const QString& caption) {
        auto* l = new vcl::TLabel(this);
        // The layout places the label by this name, so it must match the entry there.
        l->SetName(QString::fromUtf8(name));
        l->SetCaption(caption);
        return l;
    };
    // clang-format on
    lblFilterDateValue
        = label("lblFilterDateValue", QStringLiteral("Указывать в фильтре при отсутствии сохраненных данных"));
    LInboxAddres = label("LInboxAddres", QStringLiteral("Адрес сервера входящей почты (POP3)"));
    lblSMTPLogin = label("lblSMTPLogin", QStringLiteral("Пользователь:"));
    lblSMTPPassword = label("lblSMTPPassword", QStringLiteral("Пароль:"));
    // No member keeps this label, as nothing here changes it later.
    label("Label2", QStringLiteral("Отправка тестового сообщения"));
    rbPOP3 = new vcl::TRadioButton(this);
    rbPOP3->SetName(QStringLiteral("rbPOP3"));
    rbPOP3->SetCaption(QStringLiteral("Через логин к POP3/IMAP серверу"));
    rbSMTP = new vcl::TRadioButton(this);
    rbSMTP->SetName(QStringLiteral("rbSMTP"));
    rbSMTP->SetCaption(QStringLiteral("Вход с помощью"));
    btnTest = new vcl::TButton(this);
    btnTest->SetName(QStringLiteral("btnTest"));
    btnTest->SetCaption(QStringLiteral("Тест"));

    // Stored values -1 to 2 become indexes 0 to 3. Text that is not a number counts as 1 and
    // selects index 2; a number out of range, such as 5, leaves nothing selected.
    custom[QStringLiteral("sysevent.sendtype")]
        = {[this](const QString& v) {
               int n = 1;
               if (!vcl::TryStrToInt(v.trimmed(), n))
                   n = 1;
               cmbConsistencySendtype->SetItemIndex(n >= -1 && n <= 2 ? n + 1 : -1);
           },
            [this] {
                // With nothing selected the first entry is chosen before saving, in the combo box
                // as well, so the key gets -1 and not -2.
                if (cmbConsistencySendtype->ItemIndex() < 0)
                    cmbConsistencySendtype->SetItemIndex(0);
                return vcl::IntToStr(cmbConsistencySendtype->ItemIndex() - 1);
            }};
    custom[QStringLiteral("DOC_DATE_FILTER_KIND")] = {[this](const QString& v) {
                                                          int n = 0;
                                                          // Unreadable text and negative numbers both load as
                                                          // 0, the first entry.
                                                          if (!vcl::TryStrToInt(v.trimmed(), n) || n < 0)
                                                              n = 0;
                                                          // A number above 3 clears the selection. The save
                                                          // then writes "-1", which the next load turns into
                                                          // 0.
                                                          cbFilterDateValue->SetItemIndex(n <= 3 ? n : -1);
                                                      },
        [this] { return vcl::IntToStr(cbFilterDateValue->ItemIndex()); }};
    // For text that is not in the list IndexOf gives -1, which max raises to 0, so the first
    // encoding is selected instead of none.
    custom[QStringLiteral("mail.encoding")] = {
        [this](const QString& v) { cmbMailEncoding->SetItemIndex(std::max(0, cmbMailEncoding->Items().IndexOf(v))); },
        [this] { return cmbMailEncoding->Text(); }};
    // Works as for the encoding: an unknown protocol becomes the first entry, POP3.
    custom[QStringLiteral("mail.inboxprotocol")] = {
        [this](const QString& v) { CBInBoxProtocol->SetItemIndex(std::max(0, CBInBoxProtocol->Items().IndexOf(v))); },
        [this] { return CBInBoxProtocol->Text(); }};
    custom[QStringLiteral("mail.pop3.password")]
        = {[this](const QString& v) { edtMailPOP3Password->SetText(Unmasked(v)); },
            [this] { return Masked(edtMailPOP3Password->Text()); }};
    // The SMTP credentials load only while authentication is on (the box loads first);
    // the way of logging in follows from them.
    custom[QStringLiteral("mail.smtp.login")] = {[this](const QString& v) {
                                                     if (cbSMTPAuthentication->Checked())
                                                         edtMailSMTPLogin->SetText(v);
                                                 },
        [this] {
            // The login to store depends on the chosen button, not just on the SMTP edit: with
            // rbPOP3 checked the POP3 login is stored under this key too, and with authentication
            // off the key becomes empty. The password is worked out as well and dropped.
            QString login, password;
            SmtpCredentials(login, password);
            return login;
        }};
    custom[QStringLiteral("mail.smtp.password")]
        = {[this](const QString& v) {
               // With authentication off, the edit and the radio buttons stay as they were.
               if (!cbSMTPAuthentication->Checked())
                   return;
               edtMailSMTPPassword->SetText(Unmasked(v));
               // The choice of button has no key of its own and is worked out again here. If login
               // and password both equal the POP3 pair, rbPOP3 is checked; one difference is
               // enough for rbSMTP. A user who chose rbSMTP but typed the same pair thus finds
               // rbPOP3 after the next load. The edits hold unmasked text, so the passwords
               // compare directly.
               const bool same = edtMailSMTPLogin->Text() == edtMailPOP3Login->Text()
                   && edtMailSMTPPassword->Text() == edtMailPOP3Password->Text();
               (same ? rbPOP3 : rbSMTP)->SetChecked(true);
           },
            [this] {
                QString login, password;
                SmtpCredentials(login, password);
                return password;
            }};

    // Runs before BuildPage so that the layout can place the controls it makes. At this point the
    // members looked up below are still null, and those of a derived class are not constructed
    // yet. The plain constructor passes an empty function, and calling that would throw, hence the
    // test.
    if (makeControls)
        makeControls(this);
    BuildPage(this, this, rows, layout, Keys(), custom);

    // These lookups must follow BuildPage, which makes the controls from the rows and the layout.
    // Renaming a control there means renaming it here too.
    pcSystem = vcl::RequireComponent<vcl::TPageControl>(this, "pcSystem");
    tsCommon = vcl::RequireComponent<vcl::TTabSheet>(this, "tsCommon");
    tsMail = vcl::RequireComponent<vcl::TTabSheet>(this, "tsMail");
    panCommon = vcl::RequireComponent<vcl::TFlowPanel>(this, "panCommon");
    gbxSysEvents = vcl::RequireComponent<vcl::TGroupBox>(this, "gbxSysEvents");
    cmbConsistencySendtype = vcl::RequireComponent<vcl::TComboBox>(this, "cmbConsistencySendtype");
    cbFilterDateValue = vcl::RequireComponent<vcl::TComboBox>(this, "cbFilterDateValue");
    cmbMailEncoding = vcl::RequireComponent<vcl::TComboBox>(this, "cmbMailEncoding");
    CBInBoxProtocol = vcl::RequireComponent<vcl::TComboBox>(this, "CBInBoxProtocol");
    cbxFilterAutorefreshDoc = vcl::RequireComponent<vcl::TCheckBox>(this, "cbxFilterAutorefreshDoc");
    cbxAutoFetchDoc = vcl::RequireComponent<vcl::TCheckBox>(this, "cbxAutoFetchDoc");
    cbxFilterAutorefreshDict = vcl::RequireComponent<vcl::TCheckBox>(this, "cbxFilterAutorefreshDict");
    cbxAutoFetchDict = vcl::RequireComponent<vcl::TCheckBox>(this, "cbxAutoFetchDict");
    cbSMTPAuthentication = vcl::RequireComponent<vcl::TCheckBox>(this, "cbSMTPAuthentication");
    CBSSL = vcl::RequireComponent<vcl::TCheckBox>(this, "CBSSL");
    edtMailPOP3Host = vcl::RequireComponent<vcl::TEdit>(this, "edtMailPOP3Host");
    edtMailSMTPHost = vcl::RequireComponent<vcl::TEdit>(this, "edtMailSMTPHost");
    edtSenderName = vcl::RequireComponent<vcl::TEdit>(this, "edtSenderName");
    edtSenderAddress = vcl::RequireComponent<vcl::TEdit>(this, "edtSenderAddress");
    edtMailPOP3Login = vcl::RequireComponent<vcl::TEdit>(this, "edtMailPOP3Login");
    edtMailPOP3Password = vcl::RequireComponent<vcl::TEdit>(this, "edtMailPOP3Password");
    edtMailSMTPLogin = vcl::RequireComponent<vcl::TEdit>(this, "edtMailSMTPLogin");
    edtMailSMTPPassword = vcl::RequireComponent<vcl::TEdit>(this, "edtMailSMTPPassword");

    cmbMailEncoding->SetStyle(vcl::TComboBoxStyle::csDropDown);
    edtMailPOP3Password->SetPasswordChar(QLatin1Char('*'));
    edtMailSMTPPassword->SetPasswordChar(QLatin1Char('*'));
    // The default way of logging in. It also stands after a load with authentication off, because
    // the password handler then returns before it picks a button.
    rbPOP3->SetChecked(true);
    pcSystem->SetActivePage(tsMail);

    // The handlers are attached after the lookups and the defaults, so they cannot meet a member
    // that is still null.
    cbxFilterAutorefreshDoc->OnClick = [this](vcl::TObject* s) { cbxFilterAutorefreshDocClick(s); };
    cbxFilterAutorefreshDict->OnClick = [this](vcl::TObject* s) { cbxFilterAutorefreshDictClick(s); };
    CBInBoxProtocol->OnChange = [this](vcl::TObject* s) { CBInBoxProtocolChange(s); };
    cbSMTPAuthentication->OnClick = [this](vcl::TObject* s) { cbSMTPAuthenticationClick(s); };
    rbPOP3->OnClick = [this](vcl::TObject* s) { rbPOP3Click(s); };
    rbSMTP->OnClick = [this](vcl::TObject* s) { rbSMTPClick(s); };
    btnTest->OnClick = [this](vcl::TObject* s) { btnTestClick(s); };

    // After the rows: a load that leaves a box as it was runs no click.
    Keys().Hook("filterDependencies", [this](const TKeyTable::Lookup&) {
        // The rows can load a ticked fetch box next to an unticked refresh box. This brings each
        // pair into line once both are loaded.
        ApplyFetchDependency(cbxFilterAutorefreshDoc, cbxAutoFetchDoc);
        ApplyFetchDependency(cbxFilterAutorefreshDict, cbxAutoFetchDict);
    });
    // Waits for the password row, whose handler picks the radio button that decides whether the
    // SMTP edits are enabled.
    Keys().Hook("authentication", [this](const TKeyTable::Lookup&) { ApplyAuthentication(); });
    // Updates the label even if loading the protocol raised no change event. The argument only
    // fills the parameter, which the handler ignores.
    Keys().Hook("inboxLabel", [this](const TKeyTable::Lookup&) { CBInBoxProtocolChange(CBInBoxProtocol); });
    // Hooks belong to loads, so the state before the first load is set directly.
    ApplyFetchDependency(cbxFilterAutorefreshDoc, cbxAutoFetchDoc);
    ApplyFetchDependency(cbxFilterAutorefreshDict, cbxAutoFetchDict);
    ApplyAuthentication();
}

// The fetch box can be used only while the refresh box is ticked. A disabled box is also cleared,
// so that a save does not store a tick the user cannot change. Ticking the refresh box again
// enables the fetch box but does not bring its old tick back.
void TfrmSystem::ApplyFetchDependency(vcl::TCheckBox* refresh, vcl::TCheckBox* fetch)
{
    fetch->SetEnabled(refresh->Checked());
    if (!fetch->Enabled())
        fetch->SetChecked(false);
}

// Changes only what is enabled and leaves the texts alone, so switching between the buttons loses
// nothing typed. The SMTP login and password are open only when the box is ticked and rbSMTP is
// checked.
void TfrmSystem::ApplyAuthentication()
{
    const bool on = cbSMTPAuthentication->Checked();
    rbPOP3->SetEnabled(on);
    rbSMTP->SetEnabled(on);
    const bool own = on && rbSMTP->Checked();
    for (vcl::TControl* c :
        std::initializer_list<vcl::TControl*>{lblSMTPLogin, lblSMTPPassword, edtMailSMTPLogin, edtMailSMTPPassword})
        c->SetEnabled(own);
}

// Finds the login that the SMTP server is to get, for the save handlers and the mail test alike.
// The password comes back already masked, so a caller must not mask it again.
bool TfrmSystem::SmtpCredentials(QString& login, QString& maskedPassword) const
{
    // Cleared first, so that a false result comes with two empty strings, which the save handlers
    // store as they are.
    login.clear();
    maskedPassword.clear();
    if (!cbSMTPAuthentication->Checked())
        return false;
    if (rbSMTP->Checked()) {
        login = edtMailSMTPLogin->Text();
        maskedPassword = Masked(edtMailSMTPPassword->Text());
    } else if (rbPOP3->Checked()) {
        // The SMTP server gets the same login as the inbox server; what the SMTP edits hold is
        // ignored.
        login = edtMailPOP3Login->Text();
        maskedPassword = Masked(edtMailPOP3Password->Text());
    } else {
        return false;
    }
    return true;
}

void TfrmSystem::cbxFilterAutorefreshDocClick(vcl::TObject*)
{
    ApplyFetchDependency(cbxFilterAutorefreshDoc, cbxAutoFetchDoc);
}

void TfrmSystem::cbxFilterAutorefreshDictClick(vcl::TObject*)
{
    ApplyFetchDependency(cbxFilterAutorefreshDict, cbxAutoFetchDict);
}

void TfrmSystem::CBInBoxProtocolChange(vcl::TObject*)
{
    // Built from the current text of the combo box, so with IMAP chosen the caption ends in
    // "(IMAP)".
    LInboxAddres->SetCaption(
        QStringLiteral("Адрес сервера входящей почты (") + CBInBoxProtocol->Text() + QStringLiteral(")"));
}

// This click and those of the two radio buttons work out the whole state afresh, so it does not
// matter in which order they arrive.
void TfrmSystem::cbSMTPAuthenticationClick(vcl::TObject*) { ApplyAuthentication(); }
void TfrmSystem::rbPOP3Click(vcl::TObject*) { ApplyAuthentication(); }
void TfrmSystem::rbSMTPClick(vcl::TObject*) { ApplyAuthentication(); }

// Takes the settings from the controls and not from the stored keys, so changes can be tested
// before they are saved.
void TfrmSystem::btnTestClick(vcl::TObject*)
{
    TMailTestSettings s;
    s.encoding = cmbMailEncoding->Text();
    s.smtpHost = edtMailSMTPHost->Text();
    s.adminAddress = edtSenderAddress->Text();
    s.adminName = edtSenderName->Text();
    s.authentication = cbSMTPAuthentication->Checked();
    s.pop3Host = edtMailPOP3Host->Text();
    s.pop3Login = edtMailPOP3Login->Text();
    s.ssl = CBSSL->Checked();
    s.inboxProtocol = CBInBoxProtocol->Text();
    // Masked here because MailTestRequest() does not do it; the SMTP password below comes masked
    // from SmtpCredentials().
    s.pop3Password = Masked(edtMailPOP3Password->Text());
    // One call fills both fields and tells whether the request is to carry them.
    s.smtpCredentials = SmtpCredentials(s.smtpLogin, s.smtpPassword);
    // Nothing is caught here, so an exception from the request or from reading the reply leaves
    // the handler before the message box is shown.
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(MailTestRequest(s)));
    bool ok = false;
    const QString text = MailTestResult(reply.documentElement(), ok);
    // The information icon needs both halves of the test to succeed; one failure is enough for the
    // error icon.
    vcl::MessageBoxW(0, text, QStringLiteral("Проверка настройки электронной почты"),
        vcl::MB_OK | (ok ? vcl::MB_ICONINFORMATION : vcl::MB_ICONERROR));
}

} // namespace System_Form
