#include "platform/client/refparams.h"

#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

void TRefParams::SetText(const QString& text)
{
    text_ = text;
    items_.clear();
    vcl::TStringList list;
    list.SetCommaText(text);
    for (int i = 0; i < list.Count(); ++i) {
        const QString item = list[i];
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq < 0) {
            // "ID_LIST=4,5,6" without quotes arrives as "ID_LIST=4", "5", "6".
            if (!items_.empty() && !item.isEmpty())
                items_.back().second += QLatin1Char(',') + item;
            continue;
        }
        items_.emplace_back(item.left(eq).trimmed(), item.mid(eq + 1));
    }
}

bool TRefParams::Has(const QString& name) const
{
    for (const auto& [n, v] : items_)
        if (vcl::SameText(n, name))
            return true;
    return false;
}

QString TRefParams::Value(const QString& name) const
{
    for (const auto& [n, v] : items_)
        if (vcl::SameText(n, name))
            return v;
    return {};
}

QStringList TRefParams::List(const QString& name) const
{
    QStringList out;
    QString value = Value(name);
    value.replace(QLatin1Char(';'), QLatin1Char(','));
    for (const QString& piece : value.split(QLatin1Char(','))) {
        const QString p = piece.trimmed();
        if (!p.isEmpty())
            out << p;
    }
    return out;
}

bool TRefParams::MultiSelect() const
{
    return vcl::StrToIntDef(Value(QStringLiteral("MULTISELECT")).trimmed(), 0) != 0;
}

bool TRefParams::MultiSelectNullable() const
{
    return vcl::StrToIntDef(Value(QStringLiteral("MULTISELECTNULLABLE")).trimmed(), 0) != 0;
}
