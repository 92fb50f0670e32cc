#pragma once
// The "SYSPARAM" requests of the settings window and the rows of their replies.
#include "host/window/sysparamexchange.h"

#include "platform/xml/dom.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Orvane_Form {

// <REFERENCE ref_name="SYSPARAM" action="read" NAME="sysparam.classlist"/>
QString CatalogueRequestText();
// <REFERENCE ref_name="SYSPARAM" action="dummy"/>, an element on its own.
QString DummyRequestText();
// <REFERENCE ref_name="SYSPARAM" action="load"><SYSPARAM NAME="..."/>...</REFERENCE>
QString LoadRequestText(const QStringList& names);
// The rows of a load reply, values as stored (multi-line texts as they are). A child of
// the root that is not an element raises.
std::vector<TLoadedRow> LoadedRows(const xml::Document& reply);
// The same rows handed one by one, in reply order, without a list of them all; `take`
// may move the row's texts away. Raises as LoadedRows does, after the rows before.
void ReadLoadedRows(const xml::Document& reply, const std::function<void(TLoadedRow&)>& take);
// <REFERENCE ref_name="SYSPARAM" action="save"><SYSPARAM SYSUSER_ID="-99999" NAME=".."
// [ID=".."] [VERSION=".."]><PARAM_VALUE><![CDATA[..]]></PARAM_VALUE></SYSPARAM>...
// Values are written as given.
QString SaveRequestText(const std::vector<TSaveRow>& rows);
// NAME, VERSION and ID of every child element of a save reply's root.
std::vector<TSavedVersion> SavedVersions(const xml::Document& reply);
// The history request of a page's names is the page base's
// (StdOrvane_Form::HistoryRequestText), shared by the window and every page.

// The id of values common to all users.
QString CommonUserId();

} // namespace Orvane_Form
