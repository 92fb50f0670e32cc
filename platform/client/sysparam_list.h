#pragma once
// The list of system parameters as the application server writes it, read straight
// from the reply's text: a window's first reading of a parameter loads every row, and
// the general document would be built and walked only to be dropped again.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Sys_dm {

// One row of the list: its attributes' texts as the document hands them out (entities
// resolved), and the value, its CDATA sections joined. Views into the reply or into
// the texts the reading had to write anew.
struct TParamRowText {
    std::string_view name;
    std::string_view id;
    std::string_view version;
    std::string_view sysuserId;
    std::string_view caption; // empty when the row has none
    std::string_view value;
};

// Reads a reply written exactly as the server writes the list:
//   <REFERENCE ref_name="SYSPARAM" action="list"> rows </REFERENCE>  (or "/>" without rows)
// each row <SYSPARAM NAME=".." ID=".." VERSION=".." SYSUSER_ID=".." [CAPTION=".."]>
// <PARAM_VALUE><![CDATA[..]]></PARAM_VALUE></SYSPARAM> (a value holding "]]>" in two
// sections), the attributes' special characters as the entities of
// "&", "<", ">", '"' and "'". True when the whole text is of this form, the rows then
// being what the document of the same text gives (the texts read from UTF-8 as
// QString::fromUtf8 reads them, bad sequences included); false for anything else (another
// order or spelling, an error reply, a damaged text), which must then be read as a
// document: the rows are then left partly read. `decoded` keeps the texts written
// anew.
bool ReadParamListText(std::string_view reply, std::vector<TParamRowText>& rows, std::deque<std::string>& decoded);

} // namespace Sys_dm
