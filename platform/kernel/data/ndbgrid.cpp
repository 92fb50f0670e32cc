/*
 * Shows a data set's records in a Qt table view and carries edits, cursor moves, sorting,
 * insertion and deletion back to it. The model stores no cell values: each read opens a record
 * scope on the asked row and takes the field's value there. Data set events arrive in DataEvent,
 * which resets or repaints the model; the user's moves leave through currentChanged, and syncing_
 * keeps the two directions from answering each other. The header, the delegate and the model's
 * attachment to the view wait for MakeView, so code that can run earlier either calls it or tests
 * viewMade_.
 */
#include "platform/kernel/data/ndbgrid.h"

#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace Ndbgrid {

using Ndataset::TDataSetState;
using Ndataset::TNDataEvent;
using Ndataset::TNDataEventKind;

// ----- editors -----

struct TNDBGrid::Delegate : public QStyledItemDelegate {
    TNDBGrid* grid;
    // The grid is the Qt parent and so the owner; setItemDelegate itself takes no ownership.
    explicit Delegate(TNDBGrid* g) : QStyledItemDelegate(g), grid(g) { }

    // The column decides the editor: none for check boxes, a combo for a pick list, otherwise Qt's
    // default editor narrowed by the field's size and mask.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TNColumn& c = grid->Column(index.column());
        // A check box is toggled in place through CheckStateRole and needs no editor.
        if (c.CheckBoxes)
            return nullptr;
        if (!c.PickList.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->addItems(c.PickList);
            // Only the list's texts can be chosen when they stand for keys.
            combo->setEditable(c.KeyList.isEmpty());
            return combo;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const TNField* f = grid->FieldOf(index.column());
            // Size limits the typing for string fields only; a size of 0 leaves the editor's
            // default limit.
            if (f && f->DataType() == Ndatastore::TNFieldType::ftString && f->Size() > 0)
                line->setMaxLength(f->Size());
            if (f && !f->EditMask.isEmpty())
                line->setInputMask(vcl::TMaskEdit::ToQtMask(f->EditMask));
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // For a column with keys this is the shown name, not the stored key, so it can be
            // found among the combo's items.
            const QString text = index.data(Qt::EditRole).toString();
            const int at = combo->findText(text);
            if (at >= 0)
                combo->setCurrentIndex(at);
            else if (combo->isEditable())
                combo->setEditText(text);
            // A text missing from the list is put into an editable combo as it stands; a fixed
            // list keeps the combo's own selection.
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The combo hands over the shown text; the model's setData turns it into a key where
            // the column has keys.
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->inputMask().isEmpty()) {
            // A mask whose second field is 0 stores only what was typed, not its literals.
            const TNField* f = grid->FieldOf(index.column());
            // Literals are kept unless the field's mask says otherwise; ToQtMask is called again
            // below only for this flag, its returned mask being ignored.
            bool keepLiterals = true;
            if (f)
                vcl::TMaskEdit::ToQtMask(f->EditMask, &keepLiterals);
            if (!keepLiterals) {
                model->setData(index, vcl::TMaskEdit::TextWithoutLiterals(line), Qt::EditRole);
                return;
            }
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// ----- the model -----

TNDBGridModel::TNDBGridModel(TNDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) { }

int TNDBGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell, and a table has none.
    if (parent.isValid() || !grid_->dataSet_ || !grid_->dataSet_->Active())
        return 0;
    try {
        return grid_->dataSet_->DisplayCount();
    } catch (const std::exception& e) {
        // A record filter raised: its rows are left out, and the records shown are
        // whole again by now.
        const auto* ve = dynamic_cast<const vcl::Exception*>(&e);
        // Qt asks for the row count in the middle of its own work, so the message waits in the
        // event queue instead of opening a box here.
        grid_->ReportErrorLater(ve ? ve->Message() : QString::fromUtf8(e.what()));
    }
    try {
        return grid_->dataSet_->DisplayCount();
    } catch (const std::exception&) {
        // Failing a second time leaves the grid without rows; the first failure is already queued
        // for the user.
        return 0;
    }
}

int TNDBGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->ColumnCount(); }

QVariant TNDBGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !grid_->dataSet_ || !grid_->dataSet_->Active())
        return {};
    const TNColumn& c = grid_->Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A check box column shows no text beside its box; its value comes out under
        // CheckStateRole only.
        if (c.CheckBoxes)
            return {};
        return grid_->CellText(index.row(), index.column());
    case Qt::CheckStateRole: {
        if (!c.CheckBoxes)
            return {};
        TNField* f = grid_->FieldOf(index.column());
        // The field is read while the scope stands on the asked row, which need not be the data
        // set's current record.
        TNDataSet::TRecordScope scope(*grid_->dataSet_, index.row());
        if (!f || !scope.Valid())
            return {};
        const QString value = f->AsString();
        // The flag decides values that are neither of the two. With "1" checked and "0" unchecked,
        // a stored "2" shows checked when OtherValuesChecked is set and unchecked when it is not.
        if (c.OtherValuesChecked)
            return value == c.UncheckedValue ? Qt::Unchecked : Qt::Checked;
        return value == c.CheckedValue ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return int(c.Alignment);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        if (!grid_->OnGetCellParams)
            return {};
        // Colours and font are asked for separately, and each request runs the handler with fresh
        // parameters, so one painted cell can call it several times.
        TNCellParams params;
        try {
            // The scope is opened before the handler runs, so the handler reads the fields of the
            // row being painted.
            TNDataSet::TRecordScope scope(*grid_->dataSet_, index.row());
            if (!scope.Valid())
                return {};
            grid_->OnGetCellParams(*grid_, index.column(), params);
        } catch (const vcl::Exception&) {
            // A handler that raises leaves the cell with its default look rather than interrupting
            // the painting.
            return {};
        }
        if (role == Qt::ForegroundRole)
            return params.FontColor.isValid() ? QVariant(params.FontColor) : QVariant();
        if (role == Qt::BackgroundRole)
            return params.Background.isValid() ? QVariant(params.Background) : QVariant();
        if (!params.Bold)
            return {};
        // Starts from the grid's own font, so only the weight differs from the other cells.
        QFont font = grid_->font();
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

// Turns what the editor or check box gives into the text to store, and announces the change only
// after SetCellText accepted it.
bool TNDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const TNColumn& c = grid_->Column(index.column());
    QString text;
    if (role == Qt::CheckStateRole) {
        if (!c.CheckBoxes)
            return false;
        // Any state other than fully checked stores UncheckedValue.
        text = value.toInt() == Qt::Checked ? c.CheckedValue : c.UncheckedValue;
        // The comma expression emits the signal and yields true; when SetCellText refuses, &&
        // stops before it and the result is false.
        return grid_->SetCellText(index.row(), index.column(), text) && (emit dataChanged(index, index), true);
    }
    if (role != Qt::EditRole)
        return false;
    text = value.toString();
    if (!c.KeyList.isEmpty()) {
        const int at = c.PickList.indexOf(text);
        // PickList and KeyList go by position: with names "Yes", "No" and keys "1", "0", the text
        // "No" is at 1 and stores "0". A name beyond the end of KeyList has no key and is refused.
        if (at < 0 || at >= c.KeyList.size())
            return false; // only the list's texts stand for a key
        text = c.KeyList[at];
    }
    if (!grid_->SetCellText(index.row(), index.column(), text))
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TNDBGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability is asked afresh for the cell, so it follows the record's state and the
    // OnCanEditCell handler; a check box column is checkable instead of editable.
    if (grid_->CellEditable(index.row(), index.column()))
        f |= grid_->Column(index.column()).CheckBoxes ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant TNDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= grid_->ColumnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString title = grid_->ColumnTitle(section);
    switch (role) {
    case Qt::DisplayRole:
        return grid_->UseMultiTitle ? TNDBGrid::CaptionTitle(title) : title;
    case GroupTitleRole:
        // An empty group tells paintSection to draw the section in the ordinary one-level way.
        return grid_->UseMultiTitle ? TNDBGrid::GroupTitle(title) : QString();
    case FieldNameRole:
        return grid_->Column(section).FieldName;
    case Qt::ToolTipRole:
        if (!grid_->Column(section).TitleHint.isEmpty())
            return grid_->Column(section).TitleHint;
        return QAbstractTableModel::headerData(section, orientation, role);
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

void TNDBGridModel::Reset()
{
    beginResetModel();
    endResetModel();
    // The count is kept so that DataEvent can tell whether a state change added or removed a row.
    shown_ = rowCount();
}

void TNDBGridModel::RowChanged(int row)
{
    // Without a current record or without columns there is no cell to name, and the indexes below
    // would be invalid.
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// ----- the two-level header -----

TNGridHeader::TNGridHeader(TNDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid)
{
    // A header made by hand does not take clicks by default; without this sectionClicked would not
    // fire and sorting by title would stop.
    setSectionsClickable(true);
    setHighlightSections(false);
    // A group's title moves with what shows of its span: a resize or a scroll repaints
    // every section of the span, not only those that changed.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
}

// Cuts a span to the viewport's width. A span from -30 to 170 in a viewport of 120 gives 0 to 120;
// one from 130 to 200 lies wholly outside and gives an empty rectangle.
QRect TNGridHeader::GroupTitleRect(int left, int right, int top, int height, int viewportWidth)
{
    const int from = std::max(left, 0);
    const int to = std::min(right, viewportWidth);
    return to > from ? QRect(from, top, to - from, height) : QRect();
}

QSize TNGridHeader::sizeHint() const
{
    const bool shown = grid_->isVisible();
    // While the grid is hidden the first usable measurement is returned again, until UseMultiTitle
    // changes. Once the grid is visible each call measures afresh and drops the kept one.
    if (!shown && hiddenHint_.isValid() && hiddenMulti_ == grid_->UseMultiTitle)
        return hiddenHint_;
    QSize s = QHeaderView::sizeHint();
    // Room for two rows, the group's title above the column's caption; paintSection splits the
    // height in half to match.
    if (grid_->UseMultiTitle)
        s.setHeight(s.height() * 2);
    // Nothing is kept before there are titles to measure.
    hiddenHint_ = shown || count() == 0 || s.height() <= 0 ? QSize() : s;
    hiddenMulti_ = grid_->UseMultiTitle;
    return s;
}

// Draws the group's title in the upper half and the column's own caption in the lower half; a
// title without a group goes to Qt's painting.
void TNGridHeader::paintSection(QPainter* painter, const QRect& rect, int section) const
{
    const QString group = model() ? model()->headerData(section, Qt::Horizontal, GroupTitleRole).toString() : QString();
    if (!grid_->UseMultiTitle || group.isEmpty()) {
        QHeaderView::paintSection(painter, rect, section);
        return;
    }
    // The group spans the neighbouring visible sections of the same group; each section
    // draws its part of the group's title, clipped to itself.
    const int visual = visualIndex(section);
    // The search for neighbours runs in visual order, since sections can be moved away from their
    // logical order.
    int first = visual, last = visual;
    auto groupAt = [&](int v) {
        const int l = logicalIndex(v);
        return l < 0 ? QString() : model()->headerData(l, Qt::Horizontal, GroupTitleRole).toString();
    };
    // Hidden sections are stepped over, so a hidden column does not split a group: with A, hidden
    // B, A the two A sections still share one span.
    while (first > 0 && (isSectionHidden(logicalIndex(first - 1)) || groupAt(first - 1) == group))
        --first;
    while (last + 1 < count() && (isSectionHidden(logicalIndex(last + 1)) || groupAt(last + 1) == group))
        ++last;
    const int left = sectionViewportPosition(logicalIndex(first));
    const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
    const int half = rect.height() / 2;
    const QRect top(rect.left(), rect.top(), rect.width(), half);
    // The lower half takes the odd pixel: a height of 41 splits into 20 and 21.
    const QRect bottom(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    const QRect groupRect = GroupTitleRect(left, right, rect.top(), half, viewport()->width());

    painter->save();
    // The drawing below covers the whole span, so without the clip each section would paint over
    // its neighbours.
    painter->setClipRect(top);
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    // one cell over the whole span, each section drawing its own part of it
    opt.rect = QRect(left, top.top(), right - left, top.height());
    opt.text.clear();
    // Only the section's frame and background are drawn here; the title follows separately because
    // it is placed by the visible part of the span.
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    painter->setClipRect(top);
    // Centred over what shows of the span; a title wider than that starts at its left.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const QRect textRect = groupRect.adjusted(margin, 0, -margin, 0);
    const bool fits = painter->fontMetrics().horizontalAdvance(group) <= textRect.width();
    if (!groupRect.isEmpty())
        painter->drawText(textRect, (fits ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, group);
    painter->restore();
    painter->save();
    opt.rect = bottom;
    opt.section = section;
    opt.text = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    opt.textAlignment = Qt::AlignCenter;
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
}

// ----- the grid -----

TNDBGrid::TNDBGrid(QWidget* parent) : QTableView(parent)
{
    // The model exists from the start, so columns and data sets can be set before the view is
    // made; MakeView attaches it.
    model_ = new TNDBGridModel(this);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Row height follows the font: a font 16 pixels high gives rows of 22.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

// Makes the header, the delegate and the link to the model once, on first need. It is const
// because the const getters below call it.
void TNDBGrid::MakeView() const
{
    if (viewMade_)
        return;
    auto* self = const_cast<TNDBGrid*>(this);
    // Set before the work, since the steps below reach getters that call MakeView again;
    // ApplyWidths, for one, leads through SyncCurrent to currentIndex.
    self->viewMade_ = true;
    self->header_ = new TNGridHeader(self);
    self->setHorizontalHeader(header_);
    // Made in a grid already on screen, the header is not shown with it.
    self->header_->show();
    // The views read the model as it is now: its columns and rows need no reset.
    self->QTableView::setModel(model_);
    self->setItemDelegate(new Delegate(self));
    // Scrolling changes which part of a group's span is visible, and its title is centred over
    // that part, so the whole header is repainted.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, header_->viewport(),
        [self] { self->header_->viewport()->update(); });
    // TitleSort is tested at the click, so it can be switched at any time after the view is made.
    connect(header_, &QHeaderView::sectionClicked, self, [self](int section) {
        if (self->TitleSort)
            self->SortByColumn(section);
    });
    self->ApplyWidths();
}

// This and the similar functions down to isColumnHidden make the view before asking Qt. They are
// not virtual in Qt, so a call through a QTableView pointer goes straight to Qt's version and
// makes nothing.
QItemSelectionModel* TNDBGrid::selectionModel() const
{
    MakeView();
    return QTableView::selectionModel();
}

QHeaderView* TNDBGrid::horizontalHeader() const
{
    MakeView();
    return QTableView::horizontalHeader();
}

QAbstractItemDelegate* TNDBGrid::itemDelegate() const
{
    MakeView();
    return QTableView::itemDelegate();
}

QModelIndex TNDBGrid::currentIndex() const
{
    MakeView();
    return QTableView::currentIndex();
}

void TNDBGrid::setCurrentIndex(const QModelIndex& index)
{
    MakeView();
    QTableView::setCurrentIndex(index);
}

int TNDBGrid::columnWidth(int column) const
{
    MakeView();
    return QTableView::columnWidth(column);
}

bool TNDBGrid::isColumnHidden(int column) const
{
    MakeView();
    return QTableView::isColumnHidden(column);
}

TNDBGrid::~TNDBGrid()
{
    // The data set's link calls back into this grid, so it has to go before the grid does.
    if (dataSet_)
        dataSet_->RemoveLink(link_);
}

// The old link is removed while dataSet_ still names its owner. Null detaches the grid and leaves
// link_ at 0.
void TNDBGrid::SetDataSet(TNDataSet* dataSet)
{
    if (dataSet_)
        dataSet_->RemoveLink(link_);
    dataSet_ = dataSet;
    link_ = 0;
    if (dataSet_)
        link_ = dataSet_->AddLink([this](const TNDataEvent& e) { DataEvent(e); });
    ApplyColumns();
}

// Columns added by hand win; without them, defaults are built from the data set's visible fields.
// The defaults are rebuilt on every call, so a reference to one holds only until the next call,
// and changes made to it are lost.
const std::vector<TNColumn>& TNDBGrid::Columns() const
{
    if (!columns_.empty())
        return columns_;
    defaultColumns_.clear();
    if (dataSet_) {
        for (int i = 0; i < dataSet_->FieldCount(); ++i) {
            const TNField& f = dataSet_->Fields(i);
            if (!f.Visible)
                continue;
            TNColumn c;
            c.FieldName = f.FieldName();
            // DisplayWidth counts characters: 10 characters averaging 7 pixels give 78 with the 8
            // of padding. At 0 the column keeps TNColumn's own width.
            if (f.DisplayWidth > 0)
                c.Width = f.DisplayWidth * fontMetrics().averageCharWidth() + 8;
            defaultColumns_.push_back(c);
        }
    }
    return defaultColumns_;
}

// The first column added replaces all default ones. The returned reference is good until the next
// change to the column list; settings made through it reach the view with LayoutChanged.
TNColumn& TNDBGrid::AddColumn(const QString& fieldName, const QString& title, int width)
{
    TNColumn c;
    c.FieldName = fieldName;
    c.Title = title;
    c.Width = width;
    columns_.push_back(c);
    ApplyColumns();
    return columns_.back();
}

void TNDBGrid::ClearColumns()
{
    // With no columns of its own, the grid goes back to the defaults made from the fields.
    columns_.clear();
    ApplyColumns();
}

int TNDBGrid::ColumnCount() const { return int(Columns().size()); }

// An index out of range throws std::out_of_range from at(), so callers check against ColumnCount
// first when unsure.
TNColumn& TNDBGrid::Column(int i) { return const_cast<TNColumn&>(Columns().at(size_t(i))); }

const TNColumn& TNDBGrid::Column(int i) const { return Columns().at(size_t(i)); }

// The first column whose field name matches, ignoring case, or null when there is none.
TNColumn* TNDBGrid::FindColumn(const QString& fieldName)
{
    for (int i = 0; i < ColumnCount(); ++i)
        if (Column(i).FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &Column(i);
    return nullptr;
}

void TNDBGrid::LayoutChanged() { ApplyColumns(); }

// The part before the first bar: "Address|City" gives "Address", and a title without a bar belongs
// to no group.
QString TNDBGrid::GroupTitle(const QString& title)
{
    const int bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : title.left(bar);
}

// The part after the first bar: "Address|City" gives "City". Further bars stay in the caption, so
// "A|B|C" gives "B|C".
QString TNDBGrid::CaptionTitle(const QString& title)
{
    const int bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? title : title.mid(bar + 1);
}

QString TNDBGrid::ColumnTitle(int i) const
{
    const TNColumn& c = Column(i);
    // The column's own title comes first, then the field's display name, then the bare field name
    // when the data set has no such field.
    if (!c.Title.isEmpty())
        return c.Title;
    const TNField* f = dataSet_ ? dataSet_->FindField(c.FieldName) : nullptr;
    return f ? f->DisplayName() : c.FieldName;
}

void TNDBGrid::ApplyColumns()
{
    model_->Reset();
    if (viewMade_)
        ApplyWidths();
}

// The columns' visibility and widths on the view, and the current cell.
void TNDBGrid::ApplyWidths()
{
    for (int i = 0; i < ColumnCount(); ++i) {
        const TNColumn& c = Column(i);
        setColumnHidden(i, !c.Visible);
        // A width of 0 leaves the section as wide as the view has it.
        if (c.Visible && c.Width > 0)
            QTableView::setColumnWidth(i, c.Width);
    }
    header_->updateGeometry();
    // The model's reset dropped the current cell, so it is placed again on the data set's record.
    SyncCurrent();
}

// Null stands for no data set, a column out of range or a name the data set doesn't know; callers
// test for it.
TNField* TNDBGrid::FieldOf(int column) const
{
    if (!dataSet_ || column < 0 || column >= ColumnCount())
        return nullptr;
    return dataSet_->FindField(Column(column).FieldName);
}

QString TNDBGrid::CellText(int row, int column) const
{
    TNField* f = FieldOf(column);
    if (!f)
        return {};
    const TNColumn& c = Column(column);
    try {
        TNDataSet::TRecordScope scope(*dataSet_, row);
        if (!scope.Valid())
            return {};
        if (!c.KeyList.isEmpty()) {
            // A stored key shows by its name; an unknown key shows nothing.
            const int at = c.KeyList.indexOf(f->AsString());
            // value() gives an empty text when PickList is shorter than KeyList, so a key without
            // a name shows nothing.
            return at >= 0 ? c.PickList.value(at) : QString();
        }
        return f->DisplayText();
    } catch (const vcl::Exception&) {
        // This runs while cells are painted, so a field that raises shows as an empty cell and
        // reports nothing.
        return {};
    }
}

// The checks go from the whole grid down to the one cell; SetCellText repeats them, so a caller
// need not ask first.
bool TNDBGrid::CellEditable(int row, int column) const
{
    if (!dataSet_ || !dataSet_->Active() || ReadOnly || dataSet_->ReadOnly || !editing_)
        return false;
    const TNField* f = FieldOf(column);
    const TNColumn& c = Column(column);
    if (!f || c.ReadOnly || f->ReadOnly || f->FieldKind() != Ndataset::TFieldKind::fkData)
        return false;
    // A record being inserted can be filled in even where alopUpdate is missing; otherwise a grid
    // allowing only insertion could not enter anything.
    const bool newRecord = dataSet_->State() == TDataSetState::dsInsert && row == dataSet_->CurrentDisplayIndex();
    if (!newRecord && !(AllowedOperations & alopUpdate))
        return false;
    // The handler is asked last, standing on the cell's row; if it raises, the answer is no.
    if (OnCanEditCell) {
        try {
            TNDataSet::TRecordScope scope(*dataSet_, row);
            return OnCanEditCell(const_cast<TNDBGrid&>(*this), column);
        } catch (const vcl::Exception&) {
            return false;
        }
    }
    return true;
}

bool TNDBGrid::SetCellText(int row, int column, const QString& text)
{
    if (!CellEditable(row, column))
        return false;
    TNField* f = FieldOf(column);
    // Keeps the events raised by the move and the edit from shifting the current cell while the
    // value is being stored.
    syncing_ = true;
    try {
        // Edit and SetText work on the current record, so the data set must stand on the cell's
        // row first.
        if (row != dataSet_->CurrentDisplayIndex())
            dataSet_->MoveTo(row);
        dataSet_->Edit();
        f->SetText(text);
    } catch (const vcl::Exception& e) {
        // Cleared before the report and SyncCurrent, which does nothing while the flag is set;
        // SyncCurrent then returns the cell to the data set's record.
        syncing_ = false;
        ReportError(e.Message());
        SyncCurrent();
        return false;
    }
    syncing_ = false;
    NotifyChanged();
    return true;
}

void TNDBGrid::SetEditing(bool editing)
{
    if (editing_ == editing)
        return;
    editing_ = editing;
    if (!editing_ && state() == QAbstractItemView::EditingState)
        closePersistentEditor(QTableView::currentIndex());
    // Whether cells can be edited depends on editing_, so the view has to ask for the flags again;
    // the reset loses the current cell, which SyncCurrent restores.
    model_->Reset();
    SyncCurrent();
}

bool TNDBGrid::InsertRecord(bool append)
{
    if (!dataSet_ || !dataSet_->Active() || ReadOnly || dataSet_->ReadOnly)
        return false;
    // Appending and inserting are permitted separately. NotifyChanged is not called here; it comes
    // when a cell is stored.
    if (!(AllowedOperations & (append ? alopAppend : alopInsert)))
        return false;
    try {
        append ? dataSet_->Append() : dataSet_->Insert();
    } catch (const vcl::Exception& e) {
        ReportError(e.Message());
        return false;
    }
    return true;
}

bool TNDBGrid::DeleteRecord()
{
    if (!dataSet_ || !dataSet_->Active() || ReadOnly || dataSet_->ReadOnly || !(AllowedOperations & alopDelete))
        return false;
    // An empty data set has nothing to delete, except when a new record is still being inserted.
    if (dataSet_->IsEmpty() && dataSet_->State() != TDataSetState::dsInsert)
        return false;
    // A handler replaces the built-in question entirely, and its answer is final.
    const bool confirmed = OnConfirmDelete
        ? OnConfirmDelete(*this)
        : vcl::MessageDlg(QStringLiteral("Удалить запись?"), vcl::TMsgDlgType::mtConfirmation, vcl::mbOKCancel)
            == vcl::mrOk;
    if (!confirmed)
        return false;
    try {
        dataSet_->Delete();
    } catch (const vcl::Exception& e) {
        ReportError(e.Message());
        return false;
    }
    NotifyChanged();
    return true;
}

// True means the caller may go on, which includes having no open data set. On false the error has
// already been reported.
bool TNDBGrid::PostPending()
{
    if (!dataSet_ || !dataSet_->Active())
        return true;
    try {
        dataSet_->CheckBrowseMode();
    } catch (const vcl::Exception& e) {
        ReportError(e.Message());
        return false;
    }
    return true;
}

QString TNDBGrid::SelectedFieldName() const
{
    const int c = SelectedColumn();
    return c >= 0 && c < ColumnCount() ? Column(c).FieldName : QString();
}

TNField* TNDBGrid::SelectedField() const { return FieldOf(SelectedColumn()); }

int TNDBGrid::SelectedColumn() const
{
    // Without a view the current cell is the data set's record in the last column.
    const QModelIndex i = QTableView::currentIndex();
    if (i.isValid())
        return i.column();
    // Falls back to the column last entered, then to the first one, and to -1 when there are no
    // columns.
    return lastColumn_ >= 0 ? lastColumn_ : (ColumnCount() > 0 ? 0 : -1);
}

void TNDBGrid::SetSelectedColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    MakeView();
    const int row = std::max(currentIndex().row(), 0);
    // With rows, moving the cell leads to currentChanged, which records the column and runs
    // OnColEnter. Without rows no cell can be current, so the other branch does both itself.
    if (model_->rowCount() > 0)
        setCurrentIndex(model_->index(row, column));
    else if (column != lastColumn_) {
        lastColumn_ = column;
        if (OnColEnter)
            OnColEnter(*this);
    }
}

void TNDBGrid::SortByColumn(int column)
{
    if (!dataSet_ || column < 0 || column >= ColumnCount())
        return;
    QString field = Column(column).FieldName;
    // The handler can name another field to sort by than the one the column shows.
    if (OnGetSortField)
        field = OnGetSortField(*this, field);
    // The same column again reverses the order, another starts ascending: after column 1
    // ascending, clicks on 1 and then 2 give 1 descending, 2 ascending.
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = column;
    try {
        dataSet_->SetIndexFieldNames(field);
        dataSet_->SetIndexDescending(sortDescending_);
    } catch (const vcl::Exception& e) {
        ReportError(e.Message());
        return;
    }
    MakeView();
    // Reached only when the data set accepted the order, so the arrow doesn't show a sort that
    // failed.
    header_->setSortIndicatorShown(true);
    header_->setSortIndicator(column, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TNDBGrid::DataEvent(const TNDataEvent& e)
{
    switch (e.Kind) {
    case TNDataEventKind::StateChanged:
        // Entering edit mode changes no row; a new record adds one.
        if (model_->rowCount() == model_->shownRows()) {
            // Only the current row is repainted, because a reset would close a cell editor that is
            // open.
            model_->RowChanged(dataSet_->CurrentDisplayIndex());
            break;
        }
        [[fallthrough]];
    case TNDataEventKind::DataSetChanged:
        // The default columns come from the fields, and these may have changed with the data.
        if (e.Kind == TNDataEventKind::DataSetChanged && columns_.empty())
            defaultColumns_.clear();
        model_->Reset();
        // New default columns may have other widths. Their visibility needs no setting, since
        // hidden fields never become default columns.
        if (columns_.empty() && viewMade_)
            for (int i = 0; i < ColumnCount(); ++i)
                if (Column(i).Width > 0)
                    QTableView::setColumnWidth(i, Column(i).Width);
        SyncCurrent();
        break;
    case TNDataEventKind::RecordChanged:
        model_->RowChanged(dataSet_->CurrentDisplayIndex());
        break;
    case TNDataEventKind::Destroyed:
        // Dropped before the reset, which reads the row count through this pointer. The link is
        // forgotten without RemoveLink, as its owner is going away.
        dataSet_ = nullptr;
        link_ = 0;
        defaultColumns_.clear();
        model_->Reset();
        break;
    case TNDataEventKind::Scrolled:
        // Only the record's position changed, so the current cell follows and the model stays as
        // it is.
        SyncCurrent();
        break;
    }
}

void TNDBGrid::SyncCurrent()
{
    // While syncing_ is set the move came from the grid itself and must not be answered.
    if (!viewMade_ || syncing_ || !dataSet_ || !dataSet_->Active())
        return;
    const int row = dataSet_->CurrentDisplayIndex();
    if (row < 0 || row >= model_->rowCount())
        return;
    // The data set gives only the row; the column stays where the user was, or the first when that
    // column no longer exists.
    int column = currentIndex().isValid() ? currentIndex().column() : lastColumn_;
    if (column < 0 || column >= ColumnCount())
        column = 0;
    if (ColumnCount() == 0)
        return;
    // The flag stops currentChanged from moving the data set again and from running OnColEnter for
    // a move the user didn't make.
    syncing_ = true;
    setCurrentIndex(model_->index(row, column));
    syncing_ = false;
}

void TNDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // The column is remembered on every move, but the handler runs only for those not made by
    // SyncCurrent.
    if (current.column() != lastColumn_) {
        lastColumn_ = current.column();
        if (OnColEnter && !syncing_)
            OnColEnter(*this);
    }
    if (syncing_ || !dataSet_ || !dataSet_->Active())
        return;
    // A move within the same record needs nothing from the data set.
    if (current.row() == dataSet_->CurrentDisplayIndex())
        return;
    syncing_ = true;
    try {
        dataSet_->MoveTo(current.row());
    } catch (const vcl::Exception& e) {
        syncing_ = false;
        ReportError(e.Message());
        // The move failed, so the current cell goes back to the record the data set still stands
        // on.
        SyncCurrent();
        return;
    }
    syncing_ = false;
    // Events during the move were passed over while the flag was set, so the view takes the data
    // set's position now.
    SyncCurrent();
}

void TNDBGrid::keyPressEvent(QKeyEvent* event)
{
    MakeView();
    // These keys act on records only outside a cell editor; during editing they go on to Qt.
    if (state() != QAbstractItemView::EditingState && dataSet_ && dataSet_->Active()) {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (event->key() == Qt::Key_Insert && !ctrl) {
            InsertRecord(false);
            return;
        }
        if (event->key() == Qt::Key_Delete && ctrl) {
            DeleteRecord();
            return;
        }
        // Down on the last row appends a record, but not while a new one is pending, so holding
        // the key adds no string of empty records. In an empty grid the current row -1 equals 0 -
        // 1, so Down adds the first record.
        if (event->key() == Qt::Key_Down && currentIndex().row() == model_->rowCount() - 1
            && dataSet_->State() != TDataSetState::dsInsert && (AllowedOperations & alopAppend) && editing_) {
            InsertRecord(true);
            return;
        }
        // Escape drops the pending changes of the record; with nothing pending it goes on to Qt.
        if (event->key() == Qt::Key_Escape
            && (dataSet_->State() == TDataSetState::dsEdit || dataSet_->State() == TDataSetState::dsInsert)) {
            dataSet_->Cancel();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TNDBGrid::showEvent(QShowEvent* event)
{
    // The view must be complete before its first painting, so showing the grid is the latest
    // moment to make it.
    MakeView();
    QTableView::showEvent(event);
    // The header measured while hidden measures again now (see TNGridHeader::sizeHint).
    updateGeometries();
}

void TNDBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (OnEnter)
        OnEnter(*this);
}

void TNDBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // An editor of the grid's own taking the focus is not leaving the grid.
    if (state() == QAbstractItemView::EditingState)
        return;
    if (OnExit)
        OnExit(*this);
}

void TNDBGrid::ReportError(const QString& message)
{
    if (OnError) {
        OnError(*this, message);
        return;
    }
    vcl::ErrorBox(message);
}

void TNDBGrid::ReportErrorLater(const QString& message)
{
    if (errorPending_)
        return; // one box for what went wrong before it is shown
    errorPending_ = true;
    // With the grid as the context object, Qt drops the queued call if the grid is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            // Cleared before the box opens, so an error raised while it is open can queue its own
            // report.
            errorPending_ = false;
            ReportError(message);
        },
        Qt::QueuedConnection);
}

void TNDBGrid::NotifyChanged()
{
    // The grid's own handler runs before the form is told through the holding control; a grid
    // outside any such control tells only its handler.
    if (OnChanged)
        OnChanged(*this);
    // The change message goes to the form through the control that holds the grid.
    if (vcl::TControl* control = vcl::TControl::FromWidget(this))
        control->Changed();
}

} // namespace Ndbgrid
