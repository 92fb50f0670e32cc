/*
 * Keeps a check list in which a line's index is also the index of its parameter name in FKeepers.
 * addCheckBox extends both together, getPropValues and setPropValues carry the ticks to and from a
 * value list by name, and the item accessors refuse an index outside the list.
 */
#include "pages/base/frmCheckList.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/layout.h"

using namespace vcl;

Tfr_CheckList::Tfr_CheckList(TComponent* AOwner) : TStdFrame(AOwner)
{
    SetBounds(0, 0, 858, 328);
    TLayout lay(this);
    lay.Margins(0, 0, 0, 0);
    CLB = lay.Add<TCheckListBox>(QStringLiteral("CLB"), QString(), 1);
    CLB->SetItemHeight(16);
}

Tfr_CheckList::~Tfr_CheckList() { destroyItems(); }

void Tfr_CheckList::CheckIndex(int index) const
{
    if (index < 0 || index >= CLB->Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void Tfr_CheckList::addCheckBox(const QString& caption, const QString& propName, TStrings* names)
{
    if (CLB->Items().ToStringList().indexOf(caption) < 0) {
        CLB->Items().Add(caption);
        // Sizing by the list's count keeps the two in step even if lines were added to CLB
        // directly. With 3 named lines and one added directly, the next call makes 5 keepers:
        // number 3 is null, number 4 is the new one.
        FKeepers.resize(size_t(CLB->Count()));
        FKeepers.back() = std::make_unique<TPropKeeper>(propName);
    }
    if (names)
        names->Add(propName);
}

QString Tfr_CheckList::getPropName(int index) const
{
    CheckIndex(index);
    // A line without a keeper, or whose keeper was freed, has an empty name; saving skips it and
    // loading unticks it.
    const TPropKeeper* k = size_t(index) < FKeepers.size() ? FKeepers[size_t(index)].get() : nullptr;
    return k ? k->PropName() : QString();
}

void Tfr_CheckList::getPropValues(Zuutils::TStringValueList& values) const
{
    for (int i = 0; i < CLB->Count(); ++i) {
        const QString name = getPropName(i);
        if (!name.isEmpty())
            values.SetValue(name, BoolTo01Str(CLB->Checked(i)));
    }
}

void Tfr_CheckList::setPropValues(const TStrings& values)
{
    for (int i = 0; i < CLB->Count(); ++i) {
        const QString name = getPropName(i);
        CLB->SetChecked(i, !name.isEmpty() && values.Values(name) == QLatin1String("1"));
    }
}

int Tfr_CheckList::findPropIndex(const QString& propName) const
{
    for (int i = 0; i < CLB->Count(); ++i)
        if (getPropName(i) == propName)
            return i;
    return -1;
}

bool Tfr_CheckList::getItemChecked(int index) const
{
    CheckIndex(index);
    return CLB->Checked(index);
}

void Tfr_CheckList::setItemChecked(int index, bool checked)
{
    CheckIndex(index);
    CLB->SetChecked(index, checked);
}

bool Tfr_CheckList::getItemEnabled(int index) const
{
    CheckIndex(index);
    return CLB->ItemEnabled(index);
}

void Tfr_CheckList::setItemEnabled(int index, bool enabled)
{
    CheckIndex(index);
    CLB->SetItemEnabled(index, enabled);
}

int Tfr_CheckList::ItemSelected() const { return CLB->ItemIndex(); }

void Tfr_CheckList::destroyItems()
{
    // The pointers are reset but the vector keeps its size, so the indexes still match the lines.
    for (auto& k : FKeepers)
        k.reset();
}
