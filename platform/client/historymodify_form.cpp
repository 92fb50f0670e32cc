/*
 * Shows the change history of a reference in a read-only grid and attaches a remark to the next
 * save of a reference. HistoryModifyFormShow sends the request, then the form turns the reply into
 * grid rows. Remarks wait in one map shared by the whole process, keyed by the upper-cased
 * reference name. SetNextRemark must come first, then SetHistoryModifyRemark with afterSave false
 * before the save and true after it: the first call wraps the current transport, the second takes
 * the wrapper off again.
 */
#include "platform/client/historymodify_form.h"

#include "platform/kernel/servintf.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/layout.h"
#include "platform/xml/dom.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QTableWidget>

namespace Historymodify_form {

namespace {
// The attribute read for each grid column. The order must match ColumnTitles, and SetRows picks
// out columns 0, 3, 4 and 5 by index, so moving an entry means changing all three places.
const char* const kColumns[] = {"CHANGE_DATE", "USER_NAME", "NAME", "ACTION", "OLD_VALUE", "NEW_VALUE", "REMARK"};

QHash<QString, QString>& Remarks()
{
    static QHash<QString, QString> remarks;
    return remarks;
}

// Adds the remark to the save requests of one reference while a save is bracketed.
class TRemarkTransport : public Servintf::ITransport {
public:
    TRemarkTransport(std::shared_ptr<Servintf::ITransport> inner, QString refName, QString remark)
        : inner_(std::move(inner)), refName_(std::move(refName)), remark_(std::move(remark))
    { }
    // Parses each request to see whether it is a save of this reference. A text that is not XML,
    // another reference or an action such as "list" goes on unchanged, as does a request that
    // already has its own REMARK.
    QString Exchange(const QString& request) override
    {
        xml::Document doc;
        if (doc.loadXML(request)) {
            xml::Element root = doc.documentElement();
            const QString action = root.getAttribute(QStringLiteral("action"));
            if (root.tagName() == QLatin1String("REFERENCE")
                && root.getAttribute(QStringLiteral("ref_name")).compare(refName_, Qt::CaseInsensitive) == 0
                && (action == QLatin1String("save") || action == QLatin1String("update")
                    || action == QLatin1String("insert"))
                && !root.hasAttribute(QStringLiteral("REMARK"))) {
                root.setAttribute(QStringLiteral("REMARK"), remark_);
                return inner_->Exchange(root.xml());
            }
        }
        return inner_->Exchange(request);
    }
    const std::shared_ptr<Servintf::ITransport>& Inner() const { return inner_; }
    const QString& RefName() const { return refName_; }

private:
    std::shared_ptr<Servintf::ITransport> inner_;
    QString refName_;
    QString remark_;
};
} // namespace

THistoryModifyForm::THistoryModifyForm(vcl::TComponent* AOwner, const QString& caption) : vcl::TForm(AOwner)
{
    SetCaption(
        caption.isEmpty() ? QStringLiteral("История изменений") : QStringLiteral("История изменений: %1").arg(caption));
    vcl::TLayout lay(this);
    lay.MinSize(720, 360);
    FGrid = new QTableWidget(ClientWidget());
    FGrid->setColumnCount(int(std::size(kColumns)));
    FGrid->setHorizontalHeaderLabels(ColumnTitles());
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    ChildLayout()->addWidget(FGrid, 1);
    // HistoryModifyFormShow creates the form without an owner, so closing must free it. The
    // pointer it returned is not valid after that.
    OnClose = [](vcl::TObject*, vcl::TCloseAction& action) { action = vcl::TCloseAction::caFree; };
    // Shown in the middle of the screen, like the windows it is opened from, and closed
    // by Esc.
    SetPosition(vcl::TPosition::poScreenCenter);
    auto* actions = new vcl::TActionList(this);
    auto* close = new vcl::TAction(this);
    close->SetName(QStringLiteral("CloseAction"));
    close->SetActionList(actions);
    close->SetCaption(QStringLiteral("Закрыть"));
    close->SetShortCut(vcl::TextToShortCut(QStringLiteral("Esc")));
    close->OnExecute = [this](vcl::TObject*) { Close(); };
}

QStringList THistoryModifyForm::ColumnTitles()
{
    return {QStringLiteral("Дата изменения"), QStringLiteral("Пользователь"), QStringLiteral("Параметр"),
        QStringLiteral("Действие"), QStringLiteral("Старое значение"), QStringLiteral("Новое значение"),
        QStringLiteral("Примечание")};
}

void THistoryModifyForm::SetRows(const QString& reply)
{
    const xml::Document doc = Servintf::ParseResult(reply);
    const xml::ElementList rows = doc.documentElement().childElements();
    // The rows must exist before setItem can fill them; setting the count also drops surplus rows
    // of an earlier reply.
    FGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        // A password's values never show, whatever the server sent.
        const bool secret = rows[size_t(r)]
                                .getAttribute(QStringLiteral("NAME"))
                                .endsWith(QLatin1String("password"), Qt::CaseInsensitive);
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            QString text = rows[size_t(r)].getAttribute(QString::fromLatin1(kColumns[c]));
            // Columns 4 and 5 are the old and new value. The mask has a fixed length and replaces
            // empty values too, so it tells nothing about the text behind it.
            if (secret && (c == 4 || c == 5))
                text = QStringLiteral("********");
            if (c == 0)
                text = ChangeDateText(text);
            // An action other than these two is shown as the server sent it.
            if (c == 3)
                text = text == QLatin1String("insert") ? QStringLiteral("Добавление")
                    : text == QLatin1String("update")  ? QStringLiteral("Изменение")
                                                       : text;
            FGrid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
    FGrid->resizeColumnsToContents();
}

QString THistoryModifyForm::ChangeDateText(const QString& stored)
{
    QDateTime at = QDateTime::fromString(stored, Qt::ISODate);
    if (!at.isValid())
        return stored;
    return at.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

int THistoryModifyForm::RowCount() const { return FGrid->rowCount(); }

QString THistoryModifyForm::Cell(int row, int column) const
{
    // A cell that was never filled or lies outside the grid has no item and reads as an empty
    // text.
    const QTableWidgetItem* item = FGrid->item(row, column);
    return item ? item->text() : QString();
}

// Gives 0 for the two references named here and -1 for everything else, an empty name included.
// Spaces around the name and its case do not matter, so " sysparam " gives 0.
int HistoryModify(const QString& refName)
{
    const QString name = refName.trimmed().toUpper();
    if (name.isEmpty())
        return -1;
    return name == QLatin1String("SYSPARAM") || name == QLatin1String("REPPARAM") ? 0 : -1;
}

THistoryModifyForm* HistoryModifyFormShow(const QString& requestXml, const QString& caption)
{
    // The request runs before the form exists, so a failure here leaves nothing to delete.
    const QString reply = Servintf::ExecXML(requestXml);
    auto* form = new THistoryModifyForm(nullptr, caption);
    try {
        form->SetRows(reply);
    } catch (...) {
        // Without an owner nobody else would delete the form when SetRows raises an error.
        delete form;
        throw;
    }
    form->Show();
    return form;
}

// A second remark for the same reference replaces the first one still waiting.
void SetNextRemark(const QString& refName, const QString& remark) { Remarks().insert(refName.toUpper(), remark); }

QString NextRemark(const QString& refName) { return Remarks().value(refName.toUpper()); }

void SetHistoryModifyRemark(const QString& refName, bool afterSave)
{
    const QString key = refName.toUpper();
    if (!afterSave) {
        const QString remark = Remarks().value(key);
        if (remark.isEmpty() || !Servintf::GetTransport())
            return;
        // A second opening bracket for the same reference keeps the first.
        if (auto* t = dynamic_cast<TRemarkTransport*>(Servintf::GetTransport().get()); t && t->RefName() == key)
            return;
        // The wrapper keeps its own copy of the remark, so a later SetNextRemark does not change
        // the save already bracketed.
        Servintf::SetTransport(std::make_shared<TRemarkTransport>(Servintf::GetTransport(), key, remark));
        return;
    }
    // The remark was for that one save.
    Remarks().remove(key);
    // The inner transport is put back only when the current one is the wrapper for this same
    // reference; any other transport stays in place.
    if (auto* t = dynamic_cast<TRemarkTransport*>(Servintf::GetTransport().get()); t && t->RefName() == key)
        Servintf::SetTransport(t->Inner());
}

} // namespace Historymodify_form
