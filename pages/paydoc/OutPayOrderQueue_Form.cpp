#include "pages/paydoc/OutPayOrderQueue_Form.h"

using namespace OutPayOrderQueue_Form;
using namespace StdOrvane_Form;
using vcl::RequireComponent;

namespace {

using K = TControlKind;

const TQueueFlag* FindFlag(const QString& key)
{
    for (const TQueueFlag& f : QueueFlags())
        if (f.key == key)
            return &f;
    return nullptr;
}

// The rows in the page's names order: a priority row is its number edit (the key),
// then its exception edit and its source box, which no key binds.
// clang-format off
const TKeyRows& QueueKeyRows()
{
    static const TKeyRows rows = [] {
        std::vector<TKeyRow> r;
        for (const QString& name : QueuePropNames()) {
            if (const TQueueRow* q = FindQueueRow(name)) {
                r.push_back({.name = q->key, .control = q->number, .kind = K::NumEdit, .caption = q->label,
                             .rule = TKeyRule::Custom, .width = 40, .maxLength = 2,
                             .beside = !q->exceptions.isEmpty() ? q->exceptions : q->box});
                if (!q->exceptions.isEmpty())
                    r.push_back({.control = q->exceptions, .kind = K::Edit, .width = 170, .beside = q->box});
                if (!q->box.isEmpty())
                    r.push_back({.control = q->box, .kind = K::CheckBox, .caption = q->boxCaption});
            } else {
                const TQueueFlag* f = FindFlag(name);
                r.push_back({.name = f->key, .control = f->box, .kind = K::CheckBox, .caption = f->caption});
            }
        }
        return TKeyRows(std::move(r));
    }();
    return rows;
}

// Top to bottom: one line per source class (label, priority, exceptions, box), the
// control flags under the rows they belong to.
const TLayoutList& QueueLayout()
{
    static const TLayoutList layout = [] {
        const TQueueFlag* cashDep = FindFlag(QStringLiteral("cashdepdecl.control_queue"));
        TLayoutList l = {MinSize(760, 400), ScrollBox("ScrollBox1"), Grid(), ColumnStretch(0, 1)};
        for (const TQueueRow& q : QueueRows()) {
            l.push_back(q.number);
            for (const TQueueFlag& f : QueueFlags())
                if (f.after == q.key && &f != cashDep)
                    l.push_back(f.box);
        }
        l.push_back(End());
        l.insert(l.end(), {Row(), cashDep->box, QStringLiteral("lblCashDepDecQueueControl"), Stretch(), End()});
        l.push_back(Stretch());
        l.push_back(End());
        return l;
    }();
    return layout;
}

} // namespace

Tfrm_QueueRule::Tfrm_QueueRule(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    // The flag without a caption has its text beside it.
    lblCashDepDecQueueControl = new vcl::TLabel(this);
    lblCashDepDecQueueControl->SetName(QStringLiteral("lblCashDepDecQueueControl"));
    lblCashDepDecQueueControl->SetCaption(CashDepDeclQueueLabel());

    TCustomKeys custom;
    for (const TQueueRow& q : QueueRows())
        custom[q.key] = {[this, key = q.key](const QString& v) { LoadRule(FRows.at(key), v); },
                         [this, key = q.key] { return SaveRule(FRows.at(key)); }};
    BuildPage(this, this, QueueKeyRows(), QueueLayout(), Keys(), custom);
    lblCashDepDecQueueControl->SetFocusControl(RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkCashDepDecQueueControl")));

    ScrollBox1 = RequireComponent<vcl::TScrollBox>(this, QStringLiteral("ScrollBox1"));
    chkTransport11_13 = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkTransport11_13"));
    cbxControlReqQueue = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxControlReqQueue"));
    cbxControlAuBuReqQueue195 = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxControlAuBuReqQueue195"));
    cbxControlAuBuReqQueue194 = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxControlAuBuReqQueue194"));
    chkCashDepDecQueueControl = RequireComponent<vcl::TCheckBox>(this, QStringLiteral("chkCashDepDecQueueControl"));

    for (const TQueueRow& q : QueueRows()) {
        TRowControls c;
        c.row = &q;
        c.number = RequireComponent<Zunumedit::TZuNumEdit>(this, q.number);
        if (!q.exceptions.isEmpty())
            c.exceptions = RequireComponent<vcl::TEdit>(this, q.exceptions);
        if (!q.box.isEmpty())
            c.box = RequireComponent<vcl::TCheckBox>(this, q.box);
        if (!q.control.isEmpty()) {
            c.control = RequireComponent<vcl::TCheckBox>(this, q.control);
            c.control->SetEnabled(false);
        }
        FRows[q.key] = c;
    }
    const std::pair<const char*, void (Tfrm_QueueRule::*)(vcl::TObject*)> handlers[] = {
        {"queuerule.11_13", &Tfrm_QueueRule::cbx11_13Click},   {"queuerule.75_13", &Tfrm_QueueRule::cbx75_13Click},
        {"queuerule.194_13", &Tfrm_QueueRule::cbx194_13Click}, {"queuerule.195_13", &Tfrm_QueueRule::cbx195_13Click},
        {"queuerule.110_13", &Tfrm_QueueRule::cbx110_11Click}, {"queuerule.118_13", &Tfrm_QueueRule::cbx118_13Click},
        {"queuerule.196_13", &Tfrm_QueueRule::cbx196_13Click},
    };
    // clang-format on
    for (const auto& [key, handler] : handlers)
        FRows.at(QLatin1String(key)).box->OnClick = [this, h = handler](vcl::TObject* s) { (this->*h)(s); };
}

void Tfrm_QueueRule::cbx11_13Click(vcl::TObject*) { SourceBoxClick(QStringLiteral("queuerule.11_13")); }
void Tfrm_QueueRule::cbx75_13Click(vcl::TObject*) { SourceBoxClick(QStringLiteral("queuerule.75_13")); }
void Tfrm_QueueRule::cbx194_13Click(vcl::TObject*) { SourceBoxClick(QStringLiteral("queuerule.194_13")); }
void Tfrm_QueueRule::cbx195_13Click(vcl::TObject*) { SourceBoxClick(QStringLiteral("queuerule.195_13")); }
void Tfrm_QueueRule::cbx110_11Click(vcl::TObject*) { SourceBoxClick(QStringLiteral("queuerule.110_13")); }
void Tfrm_QueueRule::cbx118_13Click(vcl::TObject*) { SourceBoxClick(QStringLiteral("queuerule.118_13")); }
void Tfrm_QueueRule::cbx196_13Click(vcl::TObject*) { SourceBoxClick(QStringLiteral("queuerule.196_13")); }

void Tfrm_QueueRule::SourceBoxClick(const QString& key)
{
    const TRowControls& c = FRows.at(key);
    const bool fromSource = c.box->Checked();
    vcl::SetReadOnlyLook(c.number, fromSource, vcl::TLookClear::Clear);
    if (c.exceptions)
        vcl::SetReadOnlyLook(c.exceptions, fromSource, vcl::TLookClear::Clear);
    if (c.control) {
        c.control->SetEnabled(fromSource);
        if (!fromSource)
            c.control->SetChecked(false);
    }
}

void Tfrm_QueueRule::LoadRule(const TRowControls& c, const QString& stored)
{
    // Every load starts from the form's state; the number is set below whatever it is.
    if (c.exceptions)
        c.exceptions->SetText(QString());
    if (c.box)
        c.box->SetChecked(false);
    const TQueueRuleState s = ReadQueueRule(stored, c.box != nullptr);
    c.number->SetAsString(s.number);
    if (c.box && s.fromSource)
        c.box->SetChecked(true);
    // After the box: a rule taken from the source keeps its exceptions shown.
    if (c.exceptions)
        c.exceptions->SetText(s.exceptions);
}

QString Tfrm_QueueRule::SaveRule(const TRowControls& c)
{
    const QString number = c.number->GetAsString();
    if (SavedQueueNumber(number) != number)
        c.number->SetAsString(SavedQueueNumber(number));
    return WriteQueueRule(State(c));
}

TQueueRuleState Tfrm_QueueRule::State(const TRowControls& c) const
{
    return {c.number->GetAsString(), c.exceptions ? c.exceptions->Text() : QString(), c.box && c.box->Checked()};
}

bool Tfrm_QueueRule::DoValidate(QString& msg)
{
    TQueueFailure where;
    if (auto failure = ValidateQueue([this](const TQueueRow& q) { return State(FRows.at(q.key)); }, &where)) {
        // The keyboard goes to the edit holding the fault, so that the user can mend it
        // as soon as the message is closed.
        const TRowControls& c = FRows.at(where.key);
        vcl::TWinControl* edit = where.inExceptions && c.exceptions ? static_cast<vcl::TWinControl*>(c.exceptions)
                                                                    : static_cast<vcl::TWinControl*>(c.number);
        if (edit->CanFocus())
            edit->SetFocus();
        msg = *failure;
        return false;
    }
    return TStdOrvaneForm::DoValidate(msg);
}
