#pragma once
// Tree views: nodes with text, data, image and selected-image index, children,
// expanding; captions are read-only. Selecting a node, from code or by the user, runs
// OnChanging (AllowChange := false keeps the old node) and then OnChange. With
// Checkboxes, a user's tick runs OnBeforeClickCheck (which can refuse), then
// OnClickCheck and the change message; setting Checked from code runs nothing.
#include "platform/vcl/extctrls.h"

#include <QTreeWidget>

namespace vcl {

class TTreeView;
class TTreeNodes;
namespace detail {
class NodeItem;
}

class TTreeNode {
public:
    QString Text() const;
    void SetText(const QString& text);
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }
    // A value of any kind, beside the untyped Data.
    QVariant Value() const { return value_; }
    void SetValue(const QVariant& v) { value_ = v; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int v);
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int v) { stateIndex_ = v; }
    // The check box of a check-box tree.
    bool Checked() const { return checked_; }
    void SetChecked(bool v);

    int Count() const;
    TTreeNode* Item(int i) const;
    TTreeNode* Parent() const;
    bool HasChildren() const { return Count() > 0; }
    int Index() const;
    int Level() const;
    // Position in the whole tree, depth first.
    int AbsoluteIndex() const;
    TTreeNode* GetFirstChild() const { return Count() ? Item(0) : nullptr; }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node depth first.
    TTreeNode* GetNext() const;

    bool Expanded() const;
    void SetExpanded(bool v);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void MakeVisible();
    void Delete();
    void DeleteChildren();

    TTreeView* TreeView() const { return tree_; }
    QTreeWidgetItem* QtItem() const { return item_; }
    static TTreeNode* FromItem(QTreeWidgetItem* item);

private:
    friend class TTreeNodes;
    friend class TTreeView;
    friend class detail::NodeItem;
    TTreeView* tree_ = nullptr;
    QTreeWidgetItem* item_ = nullptr;
    void* data_ = nullptr;
    QVariant value_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
    bool checked_ = false;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView* tree) : tree_(tree) { }
    // A node at the end of the sibling's level (the top level when null).
    TTreeNode* Add(TTreeNode* sibling, const QString& text);
    TTreeNode* AddObject(TTreeNode* sibling, const QString& text, void* data);
    TTreeNode* AddChild(TTreeNode* parent, const QString& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const QString& text, void* data);
    TTreeNode* AddChildFirst(TTreeNode* parent, const QString& text);
    // A node before the sibling.
    TTreeNode* Insert(TTreeNode* sibling, const QString& text);
    void Delete(TTreeNode* node);
    void Clear();
    // All nodes, depth first.
    int Count() const;
    TTreeNode* Item(int absoluteIndex) const;
    TTreeNode* GetFirstNode() const;
    void BeginUpdate();
    void EndUpdate();

private:
    TTreeNode* Make(QTreeWidgetItem* parent, int index, const QString& text, void* data);
    TTreeView* tree_;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;

class TTreeView : public TWinControl {
public:
    explicit TTreeView(TComponent* AOwner);
    ~TTreeView() override;
    TTreeNodes& Items() { return nodes_; }
    TTreeNode* Selected() const { return selected_; }
    // Runs OnChanging and OnChange; false when OnChanging refused.
    bool SetSelected(TTreeNode* node);
    TTreeNode* GetNodeAt(int x, int y) const;
    void FullExpand();
    void FullCollapse();

    bool RightClickSelect() const { return rightClickSelect_; }
    void SetRightClickSelect(bool v) { rightClickSelect_ = v; }
    void SetShowLines(bool v);
    void SetShowRoot(bool v);
    void SetHideSelection(bool v);
    void SetMultiSelect(bool v);
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool v);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVChangingEvent OnBeforeClickCheck;
    TTVChangedEvent OnClickCheck;
    TTVChangedEvent OnExpanded;
    TTVChangedEvent OnCollapsed;

    QTreeWidget* Widget() const { return WidgetAs<QTreeWidget>(); }
    void NodeChanged(TTreeNode* node);
    void NodeRemoved(TTreeNode* node);

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    bool PreviewEvent(QWidget* widget, QEvent* event) override;

private:
    friend class TTreeNodes;
    void ItemCheckChanged(QTreeWidgetItem* item);
    // The view shows the selected node again (current item and highlight).
    void RestoreSelection();
    // A change refused: the selected node shown again, now and once the view is done
    // with the event that asked for the change.
    void RefuseSelection();
    TTreeNodes nodes_;
    TTreeNode* selected_ = nullptr;
    TImageList* images_ = nullptr;
    bool rightClickSelect_ = false;
    bool checkboxes_ = false;
    bool syncing_ = false;
};

} // namespace vcl
