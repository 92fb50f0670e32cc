#include "platform/client/refchooser.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

TRefChooserForm::TRefChooserForm(vcl::TComponent* AOwner, const QString& refName, const QString& keyField,
    const QString& textField, const TRefParams& params, const QStringList& chosenKeys)
    : vcl::TForm(AOwner), FKeyField(keyField.isEmpty() ? QStringLiteral("ID") : keyField),
      FTextField(textField.isEmpty() ? QStringLiteral("CAPTION") : textField), FMulti(params.MultiSelect()),
      FNullable(params.MultiSelect() && params.MultiSelectNullable())
{
    SetCaption(QStringLiteral("Выбор из справочника"));
    FDisabled = params.DisabledList();
    const QStringList except = params.ListExcept();
    for (TRefRow& row : Refdata::List(refName, params))
        if (!except.contains(KeyOf(row)))
            FRows.push_back(std::move(row));
    for (const QString& k : chosenKeys)
        if (!k.isEmpty())
            FChosen << k;
    if (!FMulti && FChosen.size() > 1)
        FChosen = FChosen.mid(0, 1);

    vcl::TLayout lay(this);
    FSearch = lay.Labeled<vcl::TEdit>(QStringLiteral("edtSearch"), QStringLiteral("Поиск:"));
    FSearch->OnChange = [this](vcl::TObject*) { SetSearchText(FSearch->Text()); };
    // Down from the search goes on to the records, as in every list of the system.
    FSearch->OnKeyDown = [this](vcl::TObject*, vcl::Word& key, vcl::TShiftState) {
        if (key != vcl::VK_DOWN || FTable->rowCount() == 0)
            return;
        key = 0;
        if (FTable->currentRow() < 0)
            FTable->setCurrentCell(0, 0);
        FTable->setFocus(Qt::TabFocusReason);
    };
    FTable = new QTableWidget(ClientWidget());
    FTable->setColumnCount(2);
    FTable->setHorizontalHeaderLabels({QStringLiteral("Наименование"), QStringLiteral("Код")});
    // The name takes the room, the code only what it needs: names are read, codes
    // are short.
    FTable->horizontalHeader()->setStretchLastSection(false);
    FTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    FTable->setWordWrap(false);
    // A control of the form: Enter on a record is the form's Enter (the default button),
    // Tab and Esc go the form's way.
    (new vcl::TWidgetControl(this, FTable))->SetParent(this);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChildLayout()->addWidget(FTable, 1);
    QObject::connect(FTable, &QTableWidget::itemChanged, FTable, [this](QTableWidgetItem* item) {
        if (FFilling || item->column() != 0 || !FMulti)
            return;
        ChooseKey(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    });
    QObject::connect(FTable, &QTableWidget::cellClicked, FTable, [this](int row, int) {
        if (!FMulti)
            ChooseKey(ShownKey(row));
    });
    // A single choice follows the current record, also when the keyboard moves it, so
    // that Enter takes the record the user stands on.
    QObject::connect(FTable, &QTableWidget::currentCellChanged, FTable, [this](int row, int, int, int) {
        if (!FMulti && !FFilling && row >= 0)
            ChooseKey(ShownKey(row));
    });
    QObject::connect(FTable, &QTableWidget::cellDoubleClicked, FTable, [this](int row, int) {
        if (!FMulti && ChooseKey(ShownKey(row)))
            Confirm();
    });
    vcl::TLayout buttons = lay.Row();
    buttons.Stretch();
    FOK = buttons.Add<vcl::TButton>(QStringLiteral("btnOK"), QStringLiteral("Выбрать"));
    FOK->SetDefault(true);
    FOK->OnClick = [this](vcl::TObject*) { Confirm(); };
    FCancel = buttons.Add<vcl::TButton>(QStringLiteral("btnCancel"), QStringLiteral("Отмена"));
    FCancel->SetCancel(true);
    FCancel->SetModalResult(vcl::mrCancel);
    // A window shown without a modal loop (a reference's list) closes itself.
    FCancel->OnClick = [this](vcl::TObject*) {
        if (!Modal()) {
            Close();
            ClosedWithoutModalLoop();
        }
    };
    lay.MinSize(420, 360);
    // Over the window the choice is made from.
    SetPosition(vcl::TPosition::poOwnerFormCenter);
    Fill();
}

TRefChooserForm::~TRefChooserForm() = default;

QString TRefChooserForm::KeyOf(const TRefRow& row) const
{
    return row.Has(FKeyField) ? row.Field(FKeyField) : QString::number(row.ID);
}

void TRefChooserForm::SetSearchText(const QString& text)
{
    FSearchText = text.trimmed();
    Fill();
}

void TRefChooserForm::Fill()
{
    FFilling = true;
    FTable->setRowCount(0);
    for (const TRefRow& row : FRows) {
        const QString key = KeyOf(row);
        QString shown = row.Field(FTextField);
        // A key shown as such says little; its caption tells the records apart.
        if (FTextField == FKeyField && row.Has(QStringLiteral("CAPTION")))
            shown = row.Field(QStringLiteral("CAPTION"));
        if (!FSearchText.isEmpty() && !shown.contains(FSearchText, Qt::CaseInsensitive)
            && !key.contains(FSearchText, Qt::CaseInsensitive))
            continue;
        const int r = FTable->rowCount();
        FTable->insertRow(r);
        auto* textItem = new QTableWidgetItem(shown);
        textItem->setData(Qt::UserRole, key);
        auto* keyItem = new QTableWidgetItem(key);
        Qt::ItemFlags flags = Qt::ItemIsSelectable;
        if (!FDisabled.contains(key))
            flags |= Qt::ItemIsEnabled;
        if (FMulti) {
            textItem->setFlags(flags | Qt::ItemIsUserCheckable);
            textItem->setCheckState(FChosen.contains(key) ? Qt::Checked : Qt::Unchecked);
        } else {
            textItem->setFlags(flags);
        }
        keyItem->setFlags(flags);
        FTable->setItem(r, 0, textItem);
        FTable->setItem(r, 1, keyItem);
        if (!FMulti && FChosen.contains(key))
            FTable->selectRow(r);
    }
    FFilling = false;
    SyncOK();
}

void TRefChooserForm::SyncMarks()
{
    FFilling = true;
    for (int r = 0; r < FTable->rowCount(); ++r) {
        QTableWidgetItem* item = FTable->item(r, 0);
        const bool chosen = FChosen.contains(item->data(Qt::UserRole).toString());
        if (FMulti)
            item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        else if (chosen)
            FTable->selectRow(r);
    }
    FFilling = false;
    SyncOK();
}

int TRefChooserForm::ShownCount() const { return FTable->rowCount(); }

QString TRefChooserForm::ShownKey(int shownRow) const
{
    const QTableWidgetItem* item = FTable->item(shownRow, 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QString TRefChooserForm::ShownText(int shownRow) const
{
    const QTableWidgetItem* item = FTable->item(shownRow, 0);
    return item ? item->text() : QString();
}

bool TRefChooserForm::ShownEnabled(int shownRow) const
{
    const QTableWidgetItem* item = FTable->item(shownRow, 0);
    return item && (item->flags() & Qt::ItemIsEnabled);
}

bool TRefChooserForm::ChooseKey(const QString& key, bool chosen)
{
    bool known = false;
    for (const TRefRow& row : FRows)
        known = known || KeyOf(row) == key;
    if (!known || FDisabled.contains(key))
        return FChosen.contains(key);
    if (!chosen) {
        FChosen.removeAll(key);
    } else if (!FChosen.contains(key)) {
        if (!FMulti)
            FChosen.clear();
        FChosen << key;
    }
    if (!FFilling)
        SyncMarks();
    return FChosen.contains(key);
}

TRefRows TRefChooserForm::Chosen() const
{
    TRefRows out;
    for (const TRefRow& row : FRows)
        if (FChosen.contains(KeyOf(row)))
            out.push_back(row);
    return out;
}

void TRefChooserForm::SyncOK()
{
    // A single choice keeps OK on: Enter in a search that shows one record takes it.
    FOK->SetEnabled(!FMulti || CanConfirm());
}

bool TRefChooserForm::CanConfirm() const { return !FChosen.isEmpty() || FNullable; }

void TRefChooserForm::Confirm()
{
    // A search that leaves one record shown: Enter in the search takes it, also when
    // the record chosen before (the edit's value) is hidden by the search. The user
    // sees one record and confirms it; the hidden one must not come back instead.
    if (!FMulti && ShownCount() == 1 && (FChosen.isEmpty() || !FChosen.contains(ShownKey(0))))
        ChooseKey(ShownKey(0));
    if (!CanConfirm())
        return;
    SetModalResult(vcl::mrOk);
    if (!Modal()) {
        Confirmed();
        Close();
        ClosedWithoutModalLoop();
    }
}
