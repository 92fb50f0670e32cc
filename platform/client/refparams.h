#pragma once
// The parameter text of a reference edit: comma items such as "MULTISELECT=1",
// "ID_LIST=4,5,6" (quoted or not), "DISABLED_LIST=1;2;3", "ACC_Types=2,4",
// "ORG_ID=12", "LIST_EXCEPT=7", "ROLEMASK=32". Read once, asked by name.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TRefParams {
public:
    TRefParams() = default;
    explicit TRefParams(const QString& text) { SetText(text); }

    // Splits the text by the comma-text rules (commas and blanks separate, double
    // quotes enclose). An item without "=" continues the list value of the item
    // before it, so an unquoted "ID_LIST=4,5,6" keeps all three ids.
    void SetText(const QString& text);
    const QString& Text() const { return text_; }

    bool Has(const QString& name) const;
    // The value of the first item of that name (letter case ignored); empty when absent.
    QString Value(const QString& name) const;
    // A list value split at "," and ";", blanks trimmed, empty pieces dropped.
    QStringList List(const QString& name) const;

    bool MultiSelect() const; // "MULTISELECT=1" (or any non-zero number)
    // "MULTISELECTNULLABLE=1": a multiple choice may be confirmed with no row chosen
    // (the value then becomes empty); without it the window needs at least one row.
    bool MultiSelectNullable() const;
    QStringList IdList() const { return List(QStringLiteral("ID_LIST")); }
    QStringList DisabledList() const { return List(QStringLiteral("DISABLED_LIST")); }
    QStringList ListExcept() const { return List(QStringLiteral("LIST_EXCEPT")); }
    QStringList AccTypes() const { return List(QStringLiteral("ACC_Types")); }
    QString OrgId() const { return Value(QStringLiteral("ORG_ID")); }
    QString RoleMask() const { return Value(QStringLiteral("ROLEMASK")); }

    // The items in their order, each name with its whole value text.
    const std::vector<std::pair<QString, QString>>& Items() const { return items_; }

private:
    QString text_;
    std::vector<std::pair<QString, QString>> items_;
};
