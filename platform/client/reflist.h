#pragma once
// A list client object over a server reference (IListClientObject): the host kernel
// opens it for an object name that names a reference ("SYSUSER", "KADM", ...). Its
// window is the reference window shown without a modal loop; when the user chooses,
// the object tells its sinks with event 0 and the opener reads the choice with
// GetSelectedValues. The parameter text is the reference edits' ("MULTISELECT=1", ...).
#include "platform/client/clientobject.h"
#include "platform/client/refchooser.h"

#include <QPointer>

class TRefListForm;

class TRefListObject : public TClientObjectT<IListClientObject> {
public:
    explicit TRefListObject(
        QString refName, QString keyField = QStringLiteral("ID"), QString textField = QStringLiteral("CAPTION"));

    com::HRESULT LocateValue(com::BSTR field, com::VARIANT value, com::VARIANT_BOOL* found) override;
    com::HRESULT GetSelectedValues(com::BSTR field, com::VARIANT* values) override;

    const QString& RefName() const { return FRefName; }
    TRefListForm* ListForm() const;
    // The chosen rows' field: null for none, the text for one, comma text for several.
    com::OleVariant SelectedValues(const QString& field) const;
    bool Locate(const QString& field, const QString& value);
    // The window confirmed a choice.
    void Chosen();

protected:
    void InternalInit() override;

private:
    QString FRefName;
    QString FKeyField;
    QString FTextField;
};

class TRefListForm : public TRefChooserForm, public TClientWindow {
public:
    TRefListForm(TRefListObject* owner, const QString& refName, const QString& keyField, const QString& textField,
        const TRefParams& params);

protected:
    // Shown for choosing: it takes the keyboard, in its search.
    void ClientShow() override;
    void ClientNotifyEvent(IClientObject*, uint32_t, const com::OleVariant&, bool&) override { }
    void ReleaseWindow() override { Release(); }
    void Confirmed() override;
    // The keyboard goes back to the window the list was opened from.
    void ClosedWithoutModalLoop() override;

private:
    TRefListObject* FOwner;
    QPointer<QWidget> FOpener;
};
