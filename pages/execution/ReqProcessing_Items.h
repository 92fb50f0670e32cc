#pragma once
// The 32 switches of request processing, in list order: a ticked item stores "1", a
// clear one "0".
#include <QString>
#include <vector>

namespace ReqProcessing_Form {

struct TCheckItemRow {
    QString Key;
    QString Caption;
};

const std::vector<TCheckItemRow>& CheckItems();

} // namespace ReqProcessing_Form
