#pragma once
// How a key table reaches the class library's controls (named Bind* so that a page's
// member functions, which see the controls' own Checked or Caption, can call them):
//
//     keys.Flag("docjournal.log_external", BindChecked(cbxDocJournalExternal), TFlagRead::Unless0);
//     keys.Index("docjournal.controlAccount", BindItemIndex(cmbAccountControl));
//     keys.Integer("payment.max_receiver_len", BindInteger(edt_MaxReceiverLen), 160);
//     keys.Text("scanning.pathdir", BindText(edtDirScanning));
//     keys.Text("payment.outpayorder_expire_time", BindNumText(edtOutPayorderExpireTime));
//     keys.Reference("payorder.cash_site", BindReference(edtCashSite));
//     keys.BitMask("budget.controls", BindCheckList(clbControls));
//     keys.Integer("mail.port", BindSpin(sedPort), 25);
//     keys.Text("budget.limit.noformdoc_date", BindDate(edtNoFormDocDate));
//
// Setting a box's Checked from code runs its click handler when the state changes, so
// the load runs the page's enabling rules; setting an item index or a text runs what
// the control runs for a change from code.
#include "pages/base/keytable.h"
#include "platform/kernel/nstringutils.h"

#include <QVariant>

namespace StdOrvane_Form {

// A check box (Checked / SetChecked).
template <class C> TBoolAccess BindChecked(C* box)
{
    return {[box] { return box->Checked(); }, [box](bool b) { box->SetChecked(b); }};
}

// A combo box or radio group (ItemIndex / SetItemIndex).
template <class C> TIntAccess BindItemIndex(C* control)
{
    return {[control] { return control->ItemIndex(); }, [control](int i) { control->SetItemIndex(i); }};
}

// An edit's text (Text / SetText).
template <class C> TTextAccess BindText(C* control)
{
    return {[control] { return control->Text(); }, [control](const QString& t) { control->SetText(t); }};
}

// A numeric edit's integer value (and its text, for keys saved as text).
template <class C> TIntAccess BindInteger(C* edit)
{
    return {[edit] { return int(edit->GetAsInteger()); }, [edit](int v) { edit->SetAsInteger(v); },
        [edit] { return edit->GetAsString(); }};
}

// A spin edit's value (Value / SetValue).
template <class C> TIntAccess BindSpin(C* spin)
{
    return {[spin] { return spin->Value(); }, [spin](int v) { spin->SetValue(v); },
        [spin] { return QString::number(spin->Value()); }};
}

// A date edit's date as the host's date text "dd.mm.yyyy" (empty: no date); a text
// that names no day empties the edit.
template <class C> TTextAccess BindDate(C* edit)
{
    return {[edit] { return Nstringutils::DateTimeToNString(edit->Date()); },
        [edit](const QString& t) { edit->SetDate(Nstringutils::NStringToDateTime(t)); }};
}

// A numeric edit's text (GetAsString / SetAsString).
template <class C> TTextAccess BindNumText(C* edit)
{
    return {[edit] { return edit->GetAsString(); }, [edit](const QString& t) { edit->SetAsString(t); }};
}

// A reference edit's value as text: null when nothing is chosen.
template <class C> TTextAccess BindReference(C* edit)
{
    return {[edit] {
                const QVariant v = edit->Value();
                return v.isNull() ? QString() : v.toString();
            },
        [edit](const QString& t) { edit->SetValue(t.isEmpty() ? QVariant() : QVariant(t)); }};
}

// A check list's items as bits (Count / Checked(i) / SetChecked(i, b)).
template <class C> TBitsAccess BindCheckList(C* list)
{
    return {[list] { return list->Count(); }, [list](int i) { return list->Checked(i); },
        [list](int i, bool b) { list->SetChecked(i, b); }};
}

} // namespace StdOrvane_Form
