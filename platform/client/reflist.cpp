/*
 * Ties a reference window to a COM client object. InternalInit builds the form from the object's
 * names and parameter text, and both lookups then go through that form's rows. A confirmed choice
 * travels from the form's Confirmed through Chosen to the object's sinks, which can then ask for
 * the selected values.
 */
#include "platform/client/reflist.h"

#include "platform/com/comerror.h"

#include <QApplication>

TRefListObject::TRefListObject(QString refName, QString keyField, QString textField)
    : FRefName(std::move(refName)), FKeyField(std::move(keyField)), FTextField(std::move(textField))
{ }

void TRefListObject::InternalInit()
{
    TClientObjectT<IListClientObject>::InternalInit();
    SetForm(new TRefListForm(this, FRefName, FKeyField, FTextField, TRefParams(Params())));
}

TRefListForm* TRefListObject::ListForm() const { return dynamic_cast<TRefListForm*>(Form()); }

// Joins one field of the chosen rows: rows with IDs 7 and 9 give "7,9" for "ID", even when the
// rows carry no such column.
com::OleVariant TRefListObject::SelectedValues(const QString& field) const
{
    const TRefListForm* form = ListForm();
    if (!form)
        return com::OleVariant::Null();
    QStringList values;
    for (const TRefRow& row : form->Chosen())
        values << (field == QLatin1String("ID") && !row.Has(field) ? QString::number(row.ID) : row.Field(field));
    if (values.isEmpty())
        return com::OleVariant::Null();
    return com::OleVariant(values.join(QLatin1Char(',')));
}

bool TRefListObject::Locate(const QString& field, const QString& value)
{
    TRefListForm* form = ListForm();
    if (!form)
        return false;
    // Any field may be searched, but the row is chosen by its key field. The first match decides:
    // if ChooseKey refuses it, later rows are not tried.
    for (const TRefRow& row : form->Rows())
        if (row.Field(field) == value || (field == QLatin1String("ID") && QString::number(row.ID) == value))
            return form->ChooseKey(row.Has(FKeyField) ? row.Field(FKeyField) : QString::number(row.ID));
    return false;
}

void TRefListObject::Chosen() { Notify(evChildConfirmed); }

com::HRESULT TRefListObject::LocateValue(com::BSTR field, com::VARIANT value, com::VARIANT_BOOL* found)
{
    return com::SafeCall([&] {
        const bool ok = Locate(com::BstrToQString(field), com::VariantToString(value));
        if (found)
            *found = ok ? com::VARIANT_TRUE : com::VARIANT_FALSE;
    });
}

com::HRESULT TRefListObject::GetSelectedValues(com::BSTR field, com::VARIANT* values)
{
    if (!values)
        return com::E_POINTER;
    // Detach hands the variant's contents to the caller, who must clear them.
    return com::SafeCall([&] { *values = SelectedValues(com::BstrToQString(field)).Detach(); });
}

TRefListForm::TRefListForm(TRefListObject* owner, const QString& refName, const QString& keyField,
    const QString& textField, const TRefParams& params)
    : TRefChooserForm(nullptr, refName, keyField, textField, params, {}), FOwner(owner)
{ }

void TRefListForm::ClientShow()
{
    // Taken before Show, since afterwards the list itself may be active. Showing an already active
    // list again keeps the earlier opener.
    if (QWidget* active = QApplication::activeWindow(); active && active != Handle())
        FOpener = active;
    Show();
    Handle()->raise();
    Handle()->activateWindow();
}

void TRefListForm::ClosedWithoutModalLoop()
{
    // The QPointer turns null if the opener was destroyed meanwhile.
    if (FOpener && FOpener->isVisible())
        FOpener->activateWindow();
}

void TRefListForm::Confirmed()
{
    if (FOwner && ClientObject())
        vcl::SafeCall([&] { FOwner->Chosen(); });
}
