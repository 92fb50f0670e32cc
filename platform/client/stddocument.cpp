#include "platform/client/stddocument.h"

#include "platform/client/client_utils.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>

Hostintf::KernelPtr ListKernel(IClientObject* parent, const QString& objectName, const QString& noName)
{
    if (!parent)
        throw Nerror::ENError(QStringLiteral("Список не подключен к клиентскому объекту"));
    if (objectName.isEmpty())
        throw Nerror::ENError(noName);
    Hostintf::KernelPtr kernel = Hostintf::GetApplication(parent);
    if (!kernel)
        throw Nerror::ENError(QStringLiteral("Ядро приложения недоступно"));
    return kernel;
}

void TRunningDocuments::Run(IClientObject* parent, const QString& objectName, const QString& params,
    const QString& rowXml, int64_t tag, bool serverRecord)
{
    const Hostintf::KernelPtr kernel
        = ListKernel(parent, objectName, QStringLiteral("Для списка не задан документ редактирования записи"));
    const Hostintf::ClientPtr doc
        = Hostintf::CreateDocumentObject(kernel.Get(), objectName, parent, objectName, params);
    if (serverRecord)
        if (auto* ours = dynamic_cast<TStdDocument*>(TCustomClientObject::FromIntf(doc.Get())))
            ours->SetServerRecord(true);
    Hostintf::SetDocumentXML(doc.Get(), rowXml);
    com::IUnknown* const identity = Hostintf::Identity(doc.Get()).Get();
    running_.emplace_back(identity, tag);
    struct Forget {
        std::vector<std::pair<com::IUnknown*, int64_t>>& list;
        com::IUnknown* id;
        ~Forget()
        {
            list.erase(
                std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.first == id; }), list.end());
        }
    } forget{running_, identity};
    Hostintf::Show(doc.Get());
}

int64_t* TRunningDocuments::Find(IClientObject* sender)
{
    com::IUnknown* const identity = Hostintf::Identity(sender).Get();
    for (auto& [id, tag] : running_)
        if (identity && id == identity)
            return &tag;
    return nullptr;
}

// ---------------------------------------------------------------------------
// TStdDocument

TStdDocument::TStdDocument() { SetElementXML(QString()); }

TStdDocument::~TStdDocument() = default;

TStdDocumentForm* TStdDocument::DocumentForm() const { return dynamic_cast<TStdDocumentForm*>(Form()); }

void TStdDocument::SetElementXML(const QString& xmlText)
{
    xml::Document doc;
    if (xmlText.isEmpty() || !doc.loadXML(xmlText) || doc.documentElement().isNull()) {
        doc = xml::Document();
        doc.appendChild(doc.createElement(QStringLiteral("ROW")));
    }
    FDoc = doc;
    FElement = doc.documentElement();
    FLoaded = false;
}

com::HRESULT TStdDocument::GetDocumentXML(com::BSTR* xmlText)
{
    if (!xmlText)
        return com::E_POINTER;
    *xmlText = nullptr;
    return com::SafeCall([&] { *xmlText = com::BstrFromQString(FElement.xml()); });
}

com::HRESULT TStdDocument::SetDocumentXML(com::BSTR xmlText)
{
    return com::SafeCall([&] { SetElementXML(com::BstrToQString(xmlText)); });
}

bool TStdDocument::SavesToServer() const
{
    TStdDocumentForm* form = DocumentForm();
    return FServerRecord && form && !form->ReferenceName().isEmpty();
}

void TStdDocument::LoadForm()
{
    TStdDocumentForm* form = DocumentForm();
    if (!form) {
        FLoaded = true;
        return;
    }
    if (FServerRecord && form->ReferenceName().isEmpty())
        form->SetReferenceName(TStdDocumentForm::ReferenceOfProcessor(form->ObjectName()));
    if (SavesToServer()) {
        // The list's copy of the row may be older than the server's: edit the server's.
        const QString id = FElement.getAttribute(QStringLiteral("ID"));
        if (vcl::StrToInt64Def(id, 0) > 0) {
            xml::Document rq;
            xml::Element root = rq.createElement(QStringLiteral("REFERENCE"));
            root.setAttribute(QStringLiteral("ref_name"), form->ReferenceName());
            root.setAttribute(QStringLiteral("action"), QStringLiteral("read"));
            root.setAttribute(QStringLiteral("ID"), id);
            const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(root.xml()));
            if (!reply.documentElement().isNull()) {
                FDoc = reply;
                FElement = reply.documentElement();
            }
        }
        form->SetApplyByChanges(true);
    }
    form->XMLToForm(FElement);
    if (SavesToServer())
        form->ApplyDone();
    FLoaded = true;
}

void TStdDocument::Commit()
{
    TStdDocumentForm* form = DocumentForm();
    if (!form)
        return;
    xml::Document doc;
    xml::Element record = doc.createElement(FElement.isNull() ? QStringLiteral("ROW") : FElement.tagName());
    doc.appendChild(record);
    if (SavesToServer() && !FElement.isNull()) {
        // A fresh record each time: what identifies the row, never the old value.
        for (const char* field : {"NAME", "SYSUSER_ID", "CAPTION", "ID", "VERSION"}) {
            const QString name = QString::fromLatin1(field);
            if (FElement.hasAttribute(name))
                record.setAttribute(name, FElement.getAttribute(name));
        }
    }
    form->FormToXML(record);

    if (form->ReferenceName().isEmpty()) {
        // The sinks read the record through GetDocumentXML; a refusal puts the old one back.
        const xml::Document oldDoc = FDoc;
        const xml::Element oldElement = FElement;
        FDoc = doc;
        FElement = record;
        try {
            Notify(evChildConfirmed);
        } catch (...) {
            FDoc = oldDoc;
            FElement = oldElement;
            throw;
        }
        form->SetNewDocument(false);
        return;
    }

    xml::Document rq;
    xml::Element root = rq.createElement(QStringLiteral("REFERENCE"));
    root.setAttribute(QStringLiteral("ref_name"), form->ReferenceName());
    const QString action = record.getAttribute(QStringLiteral("action"));
    root.setAttribute(QStringLiteral("action"),
        !action.isEmpty()           ? action
            : form->IsNewDocument() ? QStringLiteral("insert")
                                    : QStringLiteral("update"));
    for (const xml::Attribute& a : record.attributes())
        if (a.name != QLatin1String("ref_name") && a.name != QLatin1String("action"))
            root.setAttribute(a.name, a.value);
    for (const xml::Node& child : record.childNodes())
        root.appendChild(rq.importNode(child, true));
    const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(root.xml()));
    const xml::Element answer = reply.documentElement();
    const xml::Element stored = answer.hasAttribute(QStringLiteral("ID")) ? answer : answer.firstChildElement();
    if (!stored.isNull()) {
        for (const char* field : {"ID", "VERSION"}) {
            const QString name = QString::fromLatin1(field);
            if (stored.hasAttribute(name))
                record.setAttribute(name, stored.getAttribute(name));
        }
    }
    FDoc = doc;
    FElement = record;
    form->SetNewDocument(false);
    if (FServerRecord)
        form->ApplyDone();
    Notify(evRecordSaved, com::OleVariant(int64_t(vcl::StrToInt64Def(record.getAttribute(QStringLiteral("ID")), 0))));
}

void TStdDocument::DoShow()
{
    TStdDocumentForm* form = DocumentForm();
    if (!form)
        return;
    if (!FLoaded)
        LoadForm();
    if (!FModal) {
        form->Show();
        return;
    }
    // The sinks may drop us while the window runs.
    const com::ComPtr<IClientObject> self(Intf());
    // The window stays on screen while its record is handed on: a refusal's message
    // stands over it, and the user goes on in it with what was typed.
    const QPointer<QWidget> shown(form->Handle());
    try {
        for (;;) {
            if (form->ShowModalKept() != vcl::mrOk)
                break;
            try {
                Commit();
                break;
            } catch (const std::exception& e) {
                vcl::HandleException(e);
            }
        }
    } catch (...) {
        if (shown)
            form->HideModal();
        throw;
    }
    if (shown)
        form->HideModal();
    DetachFromParent();
}

void TStdDocument::WindowClosed() { DetachFromParent(); }

// ---------------------------------------------------------------------------
// TStdDocumentForm

TStdDocumentForm::TStdDocumentForm(vcl::TComponent* AOwner) : TStdCustomForm(AOwner)
{
    // A row editor opens over the window its row comes from (unless it remembers a
    // place of its own).
    SetPosition(vcl::TPosition::poOwnerFormCenter);
    OKAction = Client_utils::NewAction(this, ActionList(), QStringLiteral("OKAction"), QStringLiteral("OK"),
        [this](vcl::TObject* sender) { OKActionExecute(sender); });
    OKAction->SetShortCut(vcl::TextToShortCut(QStringLiteral("Ctrl+Enter")));
    ApplyAction = Client_utils::NewAction(this, ActionList(), QStringLiteral("ApplyAction"),
        QStringLiteral("Применить"), [this](vcl::TObject* sender) { ApplyActionExecute(sender); });
    PasteAction = Client_utils::NewAction(this, ActionList(), QStringLiteral("PasteAction"), QStringLiteral("Вставить"),
        [this](vcl::TObject*) { PasteText(QGuiApplication::clipboard()->text()); });
    PasteAction->SetShortCut(vcl::TextToShortCut(QStringLiteral("Ctrl+Shift+V")));

    vcl::TLayout lay(this);
    FClientPanel = static_cast<vcl::TPanel*>(lay.Panel(QStringLiteral("pnlClient")).Container());
    if (auto* box = qobject_cast<QBoxLayout*>(lay.QtLayout()))
        box->setStretchFactor(FClientPanel->Handle(), 1);
    vcl::TLayout buttons = lay.Panel(QStringLiteral("pnlButtons"));
    FButtonPanel = static_cast<vcl::TPanel*>(buttons.Container());
    vcl::TLayout row = buttons.Row();
    ActionButton = row.Add<vcl::TButton>(QStringLiteral("ActionButton"), QStringLiteral("Действия"));
    btnSign = row.Add<vcl::TButton>(QStringLiteral("btnSign"), QStringLiteral("Подписать"));
    row.Stretch();
    OKButton = row.Add<vcl::TButton>(QStringLiteral("OKButton"));
    OKButton->SetAction(OKAction);
    OKButton->SetDefault(true);
    CancelButton = row.Add<vcl::TButton>(QStringLiteral("CancelButton"));
    CancelButton->SetAction(CloseAction());
    CancelButton->SetCancel(true);
    ApplyButton = row.Add<vcl::TButton>(QStringLiteral("ApplyButton"));
    ApplyButton->SetAction(ApplyAction);
    ActionButton->SetVisible(false);
    btnSign->SetVisible(false);
    ApplyButton->SetVisible(false);
}

TStdDocumentForm::~TStdDocumentForm() = default;

TStdDocument* TStdDocumentForm::Document() const { return dynamic_cast<TStdDocument*>(ClientObject()); }

void TStdDocumentForm::Init(const QString& objectName, IClientObject* obj, const QString& params)
{
    FObjectName = objectName;
    TStdCustomForm::Init(obj, params);
}

QString TStdDocumentForm::ReferenceOfProcessor(const QString& processor)
{
    if (processor == QLatin1String("SYSPARAM") || processor == QLatin1String("SYSPARAM_BUDGET_ID"))
        return QStringLiteral("SYSPARAM");
    return QString();
}

void TStdDocumentForm::SetApplyByChanges(bool value)
{
    FApplyByChanges = value;
    ApplyButton->SetVisible(value || ApplyButton->Visible());
}

void TStdDocumentForm::ApplyDone()
{
    if (FApplyByChanges)
        ApplyAction->SetEnabled(false);
}

void TStdDocumentForm::CMChanged(vcl::TControl* changed)
{
    TStdCustomForm::CMChanged(changed);
    if (FApplyByChanges)
        ApplyAction->SetEnabled(true);
}

void TStdDocumentForm::XMLToForm(const xml::Element& element)
{
    bool isNew = element.isNull() || element.attributes().empty();
    if (!isNew && element.hasAttribute(QStringLiteral("ID")))
        isNew = vcl::StrToInt64Def(element.getAttribute(QStringLiteral("ID")), 0) <= 0;
    FIsNew = isNew;
}

void TStdDocumentForm::FormToXML(xml::Element&) { }

void TStdDocumentForm::Paste(xml::Element& element) { XMLToForm(element); }

void TStdDocumentForm::PasteText(const QString& text)
{
    xml::Document doc;
    if (!doc.loadXML(text.trimmed()) || doc.documentElement().isNull())
        throw Nerror::ENError(-1, QStringLiteral("В буфере обмена нет записи для вставки."));
    xml::Element element = doc.documentElement();
    Paste(element);
}

void TStdDocumentForm::Validate() { Client_utils::ComponentFlush(this); }

void TStdDocumentForm::CheckBeforeCommit() { Validate(); }

void TStdDocumentForm::OKActionExecute(vcl::TObject*)
{
    CheckBeforeCommit();
    // Shown without a modal loop, the window hands its record on itself.
    if (!Modal())
        if (TStdDocument* doc = Document())
            doc->Commit();
    SetModalResult(vcl::mrNone);
    Close();
    if (Visible())
        SetModalResult(vcl::mrOk);
}

void TStdDocumentForm::ApplyActionExecute(vcl::TObject*)
{
    CheckBeforeCommit();
    if (TStdDocument* doc = Document())
        doc->Commit();
}

void TStdDocumentForm::FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action)
{
    TStdCustomForm::FormClose(Sender, Action);
    if (!Modal())
        if (TStdDocument* doc = Document())
            doc->WindowClosed();
}

// ---------------------------------------------------------------------------
// TStdObjectForm

TStdObjectForm::TStdObjectForm(vcl::TComponent* AOwner) : TStdDocumentForm(AOwner)
{
    actDataObjectChangeLog = Client_utils::NewAction(this, ActionList(), QStringLiteral("actDataObjectChangeLog"),
        QStringLiteral("Журнал изменений объекта системы"),
        [this](vcl::TObject* sender) { actDataObjectChangeLogExecute(sender); });
    actDataObjectChangeLog->SetShortCut(vcl::TextToShortCut(QStringLiteral("Ctrl+F10")));
}

TStdObjectForm::~TStdObjectForm() = default;

void TStdObjectForm::Save() { }

void TStdObjectForm::GetServerDataObjectInfo(TServerDataObjectInfo& info)
{
    info.ObjectName.clear();
    info.ObjectID.clear();
}

void TStdObjectForm::actDataObjectChangeLogExecute(vcl::TObject*)
{
    static const QString kLog = QStringLiteral("DATAOBJECTCHANGELOG");
    IClientObject* obj = GetObj();
    if (!obj)
        return;
    if (const Hostintf::ClientPtr shown = Hostintf::GetChild(obj, kLog)) {
        Hostintf::Show(shown.Get());
        return;
    }
    TServerDataObjectInfo info;
    GetServerDataObjectInfo(info);
    if (info.ObjectName.isEmpty())
        return;
    const Hostintf::KernelPtr kernel = Hostintf::GetApplication(obj);
    if (!kernel)
        throw Nerror::ENError(QStringLiteral("Ядро приложения недоступно"));
    const Hostintf::ClientPtr log = Hostintf::CreateClientObject(kernel.Get(), kLog, obj, kLog,
        QStringLiteral("obj_name=") + info.ObjectName + QStringLiteral(",obj_id_list=") + info.ObjectID);
    Hostintf::Show(log.Get());
}

void TStdObjectForm::CheckBeforeCommit()
{
    Validate();
    Save();
}
