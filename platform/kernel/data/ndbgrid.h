#pragma once
// The data-aware grid: a Qt table view over a data set, with the columns, two-level
// titles, pick lists with key lists, check-box columns and hooks the pages use.
#include "platform/kernel/data/ndataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

namespace Ndbgrid {

using Ndataset::TNDataSet;
using Ndataset::TNField;

struct TNColumn {
    QString FieldName;
    // The title; "Группа|Колонка" gives a two-level title (the group drawn once over
    // neighbouring columns of the same group). Empty: the field's display label.
    QString Title;
    // The hint shown over the title.
    QString TitleHint;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    // A pick list: the texts offered. With a key list, the field stores the key at the
    // same place and shows the text; editing is limited to the list.
    QStringList PickList;
    QStringList KeyList;
    // A check box standing for CheckedValue/UncheckedValue ("1"/"0").
    bool CheckBoxes = false;
    QString CheckedValue = QStringLiteral("1");
    QString UncheckedValue = QStringLiteral("0");
    // A value that is neither of the two shows ticked (otherwise clear).
    bool OtherValuesChecked = false;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The font of a cell being drawn; an invalid colour keeps the default.
struct TNCellParams {
    QColor FontColor;
    QColor Background;
    bool Bold = false;
};

enum TNGridOperation { alopInsert = 1, alopUpdate = 2, alopDelete = 4, alopAppend = 8 };
constexpr int kAllOperations = alopInsert | alopUpdate | alopDelete | alopAppend;

class TNDBGrid;

// Roles of the model beyond Qt's own.
enum TNGridRole {
    GroupTitleRole = Qt::UserRole + 1, // header: the upper level of a two-level title
    FieldNameRole, // header: the column's field name
};

class TNDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TNDBGridModel(TNDBGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Reset();
    void RowChanged(int row);
    // Rows the views were last told of.
    int shownRows() const { return shown_; }

private:
    TNDBGrid* grid_;
    int shown_ = 0;
};

// The header that draws two-level titles.
class TNGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TNGridHeader(TNDBGrid* grid);
    // Measured from the titles while the grid is on screen. A hidden grid answers the
    // size it measured first: a page builds its columns one by one, each change asks
    // for the size, and measuring every title each time made building a list page
    // quadratic. The grid measures again as it appears.
    QSize sizeHint() const override;

    // Where a group's title is drawn: the part of its span (`left` to `right` in
    // viewport coordinates) that the viewport shows, so the title of a group scrolled
    // partly out of view stays over its visible columns; empty when none shows.
    static QRect GroupTitleRect(int left, int right, int top, int height, int viewportWidth);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TNDBGrid* grid_;
    mutable QSize hiddenHint_;
    mutable bool hiddenMulti_ = false;
};

class TNDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TNDBGrid(QWidget* parent = nullptr);
    ~TNDBGrid() override;

    void SetDataSet(TNDataSet* dataSet);
    TNDataSet* DataSet() const { return dataSet_; }

    // ----- columns -----
    // Without columns of its own the grid shows every visible field of the data set.
    TNColumn& AddColumn(const QString& fieldName, const QString& title = QString(), int width = 64);
    void ClearColumns();
    int ColumnCount() const;
    TNColumn& Column(int i);
    const TNColumn& Column(int i) const;
    TNColumn* FindColumn(const QString& fieldName);
    // Applies changed column settings (titles, widths, visibility, lists).
    void LayoutChanged();
    // The title split at "|": the group (empty for a one-level title) and the caption.
    static QString GroupTitle(const QString& title);
    static QString CaptionTitle(const QString& title);
    QString ColumnTitle(int i) const;
    bool UseMultiTitle = false;

    // ----- editing -----
    bool ReadOnly = false;
    // Whether cells open editors (switched per cell by the pages).
    void SetEditing(bool editing);
    bool Editing() const { return editing_; }
    int AllowedOperations = kAllOperations;
    // A new record before the current one (alopInsert) or at the end (alopAppend);
    // false when the operation is not allowed.
    bool InsertRecord(bool append = false);
    // Deletes the current record after the confirmation (alopDelete); false when not
    // allowed, not confirmed or refused.
    bool DeleteRecord();
    // Posts a pending edit; a refusal is reported through OnError and answers false.
    bool PostPending();

    // ----- current cell -----
    QString SelectedFieldName() const;
    TNField* SelectedField() const;
    int SelectedColumn() const;
    void SetSelectedColumn(int column);

    // ----- sorting -----
    // A click on a title sorts by its field (a second click reverses the order).
    bool TitleSort = false;
    void SortByColumn(int column);

    // ----- hooks -----
    // The font of a cell; the data set's fields read that cell's record meanwhile.
    std::function<void(TNDBGrid&, int column, TNCellParams&)> OnGetCellParams;
    // Whether a cell may open its editor; fields read that cell's record.
    std::function<bool(TNDBGrid&, int column)> OnCanEditCell;
    // The field to sort by for a title click on this field (a calculated field can
    // sort by another); answers the field name.
    std::function<QString(TNDBGrid&, const QString& fieldName)> OnGetSortField;
    // The confirmation of a delete; without it the grid asks "Удалить запись?" (OK,
    // Cancel) through the dialog service.
    std::function<bool(TNDBGrid&)> OnConfirmDelete;
    // A refused edit, post or delete; without it the grid shows the message in an
    // error box.
    std::function<void(TNDBGrid&, const QString& message)> OnError;
    // A cell was edited or a row deleted. The grid then also sends the change message
    // to its form through the class-library control that holds it (the nearest one up
    // its widget parents), so the page marks itself changed.
    std::function<void(TNDBGrid&)> OnChanged;
    std::function<void(TNDBGrid&)> OnColEnter;
    std::function<void(TNDBGrid&)> OnEnter;
    std::function<void(TNDBGrid&)> OnExit;

    TNDBGridModel* Model() const { return model_; }

    // The view is put together when the grid is first shown or asked about its cells:
    // a window builds every page at once and shows one, and a Qt view over a model
    // (its headers, selection, delegate and their connections) costs several times the
    // bare widget. Until then the model works on its own (its signals, rows, texts).
    // The view's own accessors below put it together first; the rest of the grid does
    // so where it needs the view.
    bool ViewMade() const { return viewMade_; }
    void MakeView() const;
    QAbstractItemModel* model() const { return model_; }
    QItemSelectionModel* selectionModel() const;
    QHeaderView* horizontalHeader() const;
    QAbstractItemDelegate* itemDelegate() const;
    QModelIndex currentIndex() const;
    void setCurrentIndex(const QModelIndex& index);
    int columnWidth(int column) const;
    bool isColumnHidden(int column) const;

    // Texts the model uses (for a cell of the grid's own model).
    QString CellText(int row, int column) const;
    bool CellEditable(int row, int column) const;
    bool SetCellText(int row, int column, const QString& text);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TNDBGridModel;
    friend class TNGridHeader;
    struct Delegate;
    void DataEvent(const Ndataset::TNDataEvent& e);
    void SyncCurrent();
    void ReportError(const QString& message);
    // Reports once the current Qt call is over (from inside the view's own queries).
    void ReportErrorLater(const QString& message);
    void NotifyChanged();
    TNField* FieldOf(int column) const;
    const std::vector<TNColumn>& Columns() const;
    void ApplyColumns();
    void ApplyWidths();

    TNDataSet* dataSet_ = nullptr;
    int link_ = 0;
    std::vector<TNColumn> columns_;
    mutable std::vector<TNColumn> defaultColumns_;
    TNDBGridModel* model_;
    TNGridHeader* header_ = nullptr;
    bool viewMade_ = false;
    bool editing_ = true;
    bool syncing_ = false;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    int lastColumn_ = -1;
    bool errorPending_ = false;
};

} // namespace Ndbgrid
