#pragma once
// The page catalogue "sysparam.classlist": lines of a slash-separated tree path, "="
// and the COM name of a page, and how a path is filed in the page tree.
#include "platform/client/treepath.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Orvane_Form {

struct TCatalogueLine {
    QString path;
    QString comName;
};

// The lines that name a page, in catalogue order: a line without "=" or with an empty
// path is skipped; the COM name is everything after the first "=".
std::vector<TCatalogueLine> ParseCatalogue(const QString& text);

// Paths are filed in the page tree by the client framework's one rule.
using Treepath::FilePath;

} // namespace Orvane_Form
