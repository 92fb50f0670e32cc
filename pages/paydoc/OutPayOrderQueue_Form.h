#pragma once
// Tfrm_QueueRule: the payment priority (очередность) a generated payment order gets per
// source document class, with exceptions by budget classification mask, the switches
// that take it from the source document instead, and the controls of its filling.
#include "pages/base/page.h"
#include "pages/paydoc/OutPayOrderQueue_Rules.h"

#include <map>

class Tfrm_QueueRule : public TStdOrvaneForm {
public:
    explicit Tfrm_QueueRule(vcl::TComponent* AOwner = nullptr);

    vcl::TScrollBox* ScrollBox1 = nullptr;
    vcl::TCheckBox* chkTransport11_13 = nullptr;
    vcl::TCheckBox* cbxControlReqQueue = nullptr;
    vcl::TCheckBox* cbxControlAuBuReqQueue195 = nullptr;
    vcl::TCheckBox* cbxControlAuBuReqQueue194 = nullptr;
    vcl::TCheckBox* chkCashDepDecQueueControl = nullptr;
    vcl::TLabel* lblCashDepDecQueueControl = nullptr;

    // The controls of one priority row (the exception edit and the box may be absent).
    struct TRowControls {
        const OutPayOrderQueue_Form::TQueueRow* row = nullptr;
        Zunumedit::TZuNumEdit* number = nullptr;
        vcl::TEdit* exceptions = nullptr;
        vcl::TCheckBox* box = nullptr;
        vcl::TCheckBox* control = nullptr;
    };
    const TRowControls& Row(const QString& key) const { return FRows.at(key); }

    // The source boxes.
    void cbx11_13Click(vcl::TObject* Sender);
    void cbx75_13Click(vcl::TObject* Sender);
    void cbx194_13Click(vcl::TObject* Sender);
    void cbx195_13Click(vcl::TObject* Sender);
    void cbx110_11Click(vcl::TObject* Sender);
    void cbx118_13Click(vcl::TObject* Sender);
    void cbx196_13Click(vcl::TObject* Sender);

protected:
    bool DoValidate(QString& msg) override;

private:
    // A source box changed: the row's edits take the read-only look (cleared) while it
    // is ticked, and its control box follows it.
    void SourceBoxClick(const QString& key);
    void LoadRule(const TRowControls& c, const QString& stored);
    QString SaveRule(const TRowControls& c);
    OutPayOrderQueue_Form::TQueueRuleState State(const TRowControls& c) const;

    std::map<QString, TRowControls> FRows;
};
