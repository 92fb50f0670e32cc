#include "pages/base/rulelistxml.h"

#include "platform/kernel/data/ndatastore.h"
#include "platform/runtime/zuutils.h"
#include "platform/xml/dom.h"
#include "platform/xml/writer.h"

namespace BaseStdRuleList_Form {

using Ndatastore::TNDataStore;

void RulesToXML(Zuutils::TStringValueList& values, const TNDataStore& store, const QString& key)
{
    values.SetValue(key, RulesToXML(store, key));
}

QString RulesToXML(const TNDataStore& store, const QString& key)
{
    // Written straight out, as a document of these rows would write itself, into room
    // for about the whole text (a number taken as six digits).
    qsizetype perRow = key.size() + 3;
    for (const Ndatastore::TNFieldDef& f : store.FieldDefs())
        perRow += f.Name.size() + 4
            + (f.DataType == Ndatastore::TNFieldType::ftString || f.DataType == Ndatastore::TNFieldType::ftMemo ? 0
                                                                                                                : 6);
    xml::Writer out(2 * key.size() + 6 + perRow * store.GetRecordCount() + qsizetype(store.TextLength()));
    out.startElement(key + QLatin1Char('s'));
    for (int i = 0; i < store.GetRecordCount(); ++i) {
        out.startElement(key);
        store.WriteXMLRow(i, out);
        out.endElement();
    }
    return out.text();
}

namespace {
// Thrown by the load's own violation handler: the row repeats an earlier one.
class ERepeatedRule : public vcl::Exception {
public:
    ERepeatedRule() : vcl::Exception(QStringLiteral("repeated rule")) { }
};
} // namespace

TRuleListLoad RulesFromXML(const vcl::TStrings& values, TNDataStore& store, const QString& key)
{
    // A list of thousands of rows is read where its line holds it.
    return RulesFromXML(values.ValueView(key), store, key);
}

TRuleListLoad RulesFromXML(QStringView text, TNDataStore& store, const QString& key)
{
    TRuleListLoad result;
    if (text.isEmpty())
        return result;

    // While the stored rows are read, a repeated one is skipped instead of refused; the
    // page's own handler is back for every later edit, whatever happens here.
    struct Restore {
        TNDataStore& store;
        decltype(TNDataStore::OnIndexViolation) saved;
        ~Restore() { store.OnIndexViolation = std::move(saved); }
    } restore{store, store.OnIndexViolation};
    store.OnIndexViolation = [](TNDataStore&, const Ndatastore::TNIndexViolation&) { throw ERepeatedRule(); };

    // One batch: whoever shows the store (a data set and its grid) hears of the whole
    // list once, not once a row.
    struct Batch {
        TNDataStore& store;
        explicit Batch(TNDataStore& s) : store(s) { store.BeginUpdate(); }
        ~Batch() { store.EndUpdate(); }
    } batch(store);
    // The rules are read as the text is checked, in one walk of it.
    const int before = store.GetRecordCount();
    bool reserved = false;
    xml::Document doc;
    const bool loaded = doc.loadXMLVisiting(
        text, key, [&](const xml::Element& rule, const std::vector<xml::AttributeView>& attributes) {
            if (!reserved) {
                // The rules are their parent's children, row after row: room for them all.
                reserved = true;
                store.ReserveRows(int(rule.parentNode().childCount()));
            }
            try {
                store.AddXMLRow(attributes, false);
            } catch (const ERepeatedRule&) {
                QStringList fields;
                for (const xml::AttributeView& a : attributes)
                    fields << a.name.toString() + QLatin1Char('=') + a.value.toString();
                result.skipped << fields.join(QStringLiteral(", "));
            }
        });
    if (!loaded) {
        // A text that is no XML document gives no row, also when its first rules read.
        while (store.GetRecordCount() > before)
            store.DeleteRow(store.GetRecordCount() - 1);
        result.skipped.clear();
        result.unreadable = !text.trimmed().isEmpty();
    }
    return result;
}

void TRuleListKeeper::Loaded(const QString& key, QStringView stored, const TRuleListLoad& load, const QString& listText)
{
    key_ = key;
    // Only a value that did not read is saved back as it was; a list that read is
    // not kept a second time.
    stored_ = load.unreadable ? stored.toString() : QString();
    load_ = load;
    loadedText_ = listText;
}

QString TRuleListKeeper::Saved(const QString& listText) const
{
    return load_.unreadable && listText == loadedText_ ? stored_ : listText;
}

QString TRuleListKeeper::Message() const
{
    if (load_.unreadable)
        return QStringLiteral("Параметр \"%1\": значение не читается как список правил, список показан пустым; "
                              "пока список не изменен, значение сохраняется без изменений")
            .arg(key_);
    if (!load_.skipped.isEmpty())
        return QStringLiteral("Параметр \"%1\": повторяющиеся строки не загружены: %2")
            .arg(key_, load_.skipped.join(QStringLiteral("; ")));
    return QString();
}

} // namespace BaseStdRuleList_Form
