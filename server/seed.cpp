/*
 * Fills the store from a directory of seed files: tab-separated tables for users, catalogue
 * objects and references, XML for document classes, parameters and report forms. LoadSeed opens
 * one transaction, runs a loader for each file it finds and commits last. The loaders get their
 * data from ReadTsv or ReadXml, check it entry by entry and hand finished rows to the Store. A bad
 * entry goes through Bad, whose exception leaves LoadSeed before the commit.
 */
#include "server/seed.h"

#include "server/error.h"
#include "server/sqlite.h"
#include "server/store.h"
#include "server/text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace server {

namespace fs = std::filesystem;

namespace {

// Throws, so callers use what they have just checked without a branch for failure. A `line` of 0
// means the place is not known, and the message then names the file alone; the XML loaders pass 0
// because a pugixml node carries no line number.
[[noreturn]] void Bad(const fs::path& file, int line, const std::string& what)
{
    throw Error(ErrorCode::Store,
        "Ошибка в файле начальных данных " + file.string()
            + (line > 0 ? ", строка " + std::to_string(line) : std::string()) + ": " + what + ".");
}

// The bytes come back unchanged (binary mode), so a CR before a line end is still there: ReadTsv
// and LoadParams each deal with it themselves.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Bad(path, 0, "файл не открывается");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::int64_t IntCell(const fs::path& file, int line, const std::string& column, const std::string& text)
{
    auto value = ParseInt64(text);
    if (!value)
        Bad(file, line, "в столбце " + column + " ожидается целое число, а не \"" + text + "\"");
    return *value;
}

// A column the table lacks reads as an empty cell, which is how optional columns such as CAPTION
// work; the needed ones go through RequireColumns first. Indexing the row by the header's column
// number relies on ReadTsv having made every row as long as the header.
std::string Cell(const TsvTable& t, std::size_t row, const std::string& column)
{
    const int c = t.Column(column);
    return c < 0 ? std::string() : t.rows[row][std::size_t(c)];
}

void RequireColumns(const TsvTable& t, const fs::path& file, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (t.Column(name) < 0)
            Bad(file, 1, std::string("нет столбца ") + name);
}

pugi::xml_document ReadXml(const fs::path& path)
{
    const std::string text = ReadFile(path);
    pugi::xml_document doc;
    // load_buffer parses its own copy of the text, so the document may outlive `text` when it is
    // returned.
    const auto parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        const int line = 1
            + int(std::count(text.begin(),
                text.begin() + std::min<std::ptrdiff_t>(parsed.offset, std::ptrdiff_t(text.size())), '\n'));
        Bad(path, line, std::string("неверный XML: ") + parsed.description());
    }
    return doc;
}

void LoadUsers(Store& store, const fs::path& file)
{
    const TsvTable t = ReadTsv(file.string());
    RequireColumns(t, file, {"ID", "LOGIN"});
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        UserRow user;
        user.id = IntCell(file, t.lines[r], "ID", Cell(t, r, "ID"));
        user.login = Cell(t, r, "LOGIN");
        if (user.login.empty())
            Bad(file, t.lines[r], "пустой LOGIN");
        user.caption = Cell(t, r, "CAPTION");
        // Exactly "1" sets the flag; any other text, or no such column, leaves it off.
        user.admin = Cell(t, r, "IS_ADMIN") == "1";
        user.disabled = Cell(t, r, "DISABLED") == "1";
        // RIGHTS: items "NAME" or "NAME:LEVEL", separated by commas.
        std::vector<UserRight> rights;
        // SplitIds yields a set, so a repeated item comes once and the order is the set's, not the
        // file's.
        for (const auto& item : SplitIds(Cell(t, r, "RIGHTS"))) {
            // An item without a level gets level 1. The last colon divides name from level: "A:2"
            // is A at level 2, and "A:B:3" is "A:B" at level 3.
            UserRight right{item, 1};
            if (const auto colon = item.rfind(':'); colon != std::string::npos) {
                right.name = item.substr(0, colon);
                right.level = IntCell(file, t.lines[r], "RIGHTS", item.substr(colon + 1));
            }
            rights.push_back(std::move(right));
        }
        store.PutUser(user, rights);
    }
}

void LoadObjects(Store& store, const fs::path& file)
{
    const TsvTable t = ReadTsv(file.string());
    RequireColumns(t, file, {"NAME", "PROGID"});
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        CatalogObject object{Cell(t, r, "NAME"), Cell(t, r, "PROGID"), Cell(t, r, "PARAMS"), Cell(t, r, "CAPTION")};
        if (object.name.empty() || object.progId.empty())
            Bad(file, t.lines[r], "пустое NAME или PROGID");
        store.PutObject(object);
    }
}

void LoadDocumentClasses(Store& store, const fs::path& file)
{
    const auto doc = ReadXml(file);
    // Only CLASS children of the root are read; elements of other names are passed over without an
    // error.
    for (auto cls : doc.document_element().children("CLASS")) {
        const std::string idText = cls.attribute("ID").value();
        auto id = ParseInt64(idText);
        if (!id)
            Bad(file, 0, "класс документа с ID \"" + idText + "\" (ожидается целое число)");
        std::vector<DocumentField> fields;
        for (auto field : cls.children("FIELD")) {
            DocumentField f{field.attribute("NAME").value(), field.attribute("CAPTION").value()};
            if (f.name.empty())
                Bad(file, 0, "поле без NAME в классе " + idText);
            fields.push_back(std::move(f));
        }
        store.PutDocumentClass(*id, cls.attribute("NAME").value(), cls.attribute("CAPTION").value(), fields);
    }
}

void LoadReference(Store& store, const fs::path& file)
{
    // The reference is named after its file, in upper case: org.tsv fills "ORG". The server tries
    // a requested name as spelled and then in upper case, so a name stored in lower case would
    // miss that second lookup.
    std::string refName = file.stem().string();
    // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(
        refName.begin(), refName.end(), refName.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    const TsvTable t = ReadTsv(file.string());
    RequireColumns(t, file, {"ID"});
    std::vector<ReferenceRow> rows;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        // The ID is kept twice: as the row's key here and, through the loop below, as an ordinary
        // field. The server's list and read replies write out the fields alone, so without the
        // second copy they would carry no ID.
        ReferenceRow row{IntCell(file, t.lines[r], "ID", Cell(t, r, "ID")), {}};
        for (std::size_t c = 0; c < t.columns.size(); ++c)
            row.fields.emplace_back(t.columns[c], t.rows[r][c]);
        if (std::any_of(rows.begin(), rows.end(), [&](const ReferenceRow& other) { return other.id == row.id; }))
            Bad(file, t.lines[r], "повторяется ID " + std::to_string(row.id));
        rows.push_back(std::move(row));
    }
    store.ReplaceReference(refName, rows);
}

// Serves both sysparams.xml and repparams.xml. Either element name is accepted in either file, and
// the name is not stored: a parameter is known by its NAME and owner.
void LoadParams(Store& store, const fs::path& file)
{
    const auto doc = ReadXml(file);
    const fs::path dir = file.parent_path();
    for (auto param : doc.document_element().children()) {
        if (param.type() != pugi::node_element)
            continue;
        if (std::string(param.name()) != "SYSPARAM" && std::string(param.name()) != "REPPARAM")
            Bad(file, 0, std::string("неизвестный элемент ") + param.name() + " (ожидается SYSPARAM или REPPARAM)");
        const std::string name = param.attribute("NAME").value();
        if (name.empty())
            Bad(file, 0, "параметр без NAME");
        std::int64_t user = kCommonUserId;
        if (auto a = param.attribute("SYSUSER_ID"))
            user = IntCell(file, 0, "SYSUSER_ID", a.value());
        std::string value;
        // FILE takes precedence: when it is given, text inside the element is ignored.
        if (auto from = param.attribute("FILE")) {
            const fs::path rel(from.value());
            // Any ".." component is refused, even where the path would end up inside the
            // directory, as in "a/../b.txt".
            if (rel.empty() || rel.is_absolute()
                || std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; }))
                Bad(file, 0, "FILE параметра " + name + " должен быть путем внутри каталога начальных данных");
            value = ReadFile(dir / rel);
            // The value is the file's text with its lines ended by CR LF, as the window keeps them.
            std::string crlf;
            // Dropping each CR and putting one before each LF gives the same result for both kinds
            // of line end: "a\nb" and "a\r\nb" both become "a\r\nb". A CR with no LF after it
            // disappears.
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (value[i] == '\r')
                    continue;
                if (value[i] == '\n')
                    crlf += '\r';
                crlf += value[i];
            }
            value = std::move(crlf);
        } else {
            // The pieces are joined in order, so a value holding "]]>" can be written as two CDATA
            // sections.
            for (auto child : param.children())
                if (child.type() == pugi::node_cdata || child.type() == pugi::node_pcdata)
                    value += child.value();
        }
        // The check is by name and owner together, so a common value does not keep a user's own
        // from being added. Of two entries with the same pair the first stays, also across the two
        // parameter files. nullopt stands where a client's write passes the id of its user.
        if (!store.FindParam(name, user))
            store.InsertParam(name, user, param.attribute("CAPTION").value(), value, std::nullopt, "Начальные данные");
    }
}

// Report parameter forms: REPFORM elements with ID, NAME (the report parameter), CAPTION
// and the FIELD rows of the form, kept as the rows of the reference "REPFORM".
void LoadRepForms(Store& store, const fs::path& file)
{
    const auto doc = ReadXml(file);
    std::vector<ReferenceRow> rows;
    for (auto form : doc.document_element().children("REPFORM")) {
        const std::string idText = form.attribute("ID").value();
        auto id = ParseInt64(idText);
        if (!id)
            Bad(file, 0, "форма отчета с ID \"" + idText + "\" (ожидается целое число)");
        const std::string name = form.attribute("NAME").value();
        if (name.empty())
            Bad(file, 0, "форма отчета " + idText + " без NAME");
        // The server answers a form request with the first row of the id, so a second form with
        // that id could never be fetched.
        if (std::any_of(rows.begin(), rows.end(), [&](const ReferenceRow& r) { return r.id == *id; }))
            Bad(file, 0, "повторяется ID формы отчета " + idText);
        for (auto field : form.children("FIELD"))
            if (std::string(field.attribute("name").value()).empty())
                Bad(file, 0, "поле без name в форме отчета " + idText);
        std::ostringstream text;
        // The whole element is kept as text in FORM. The server parses it again on request and
        // expects its root to be REPFORM; it takes ID, NAME and CAPTION from the row's own fields
        // rather than from this text.
        form.print(text, "", pugi::format_raw, pugi::encoding_utf8);
        ReferenceRow row{*id, {}};
        row.fields.emplace_back("ID", idText);
        row.fields.emplace_back("NAME", name);
        row.fields.emplace_back("CAPTION", form.attribute("CAPTION").value());
        row.fields.emplace_back("FORM", text.str());
        rows.push_back(std::move(row));
    }
    store.ReplaceReference("REPFORM", rows);
}

} // namespace

// Compares names exactly, letter case included, and takes the first of equal ones. The result is
// -1 when there is none, so test it before using it as an index.
int TsvTable::Column(const std::string& name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name)
            return int(i);
    return -1;
}

TsvTable ReadTsv(const std::string& path)
{
    const std::string text = ReadFile(path);
    TsvTable table;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so that messages give the line as an editor shows it.
        ++number;
        // Done before the empty-line test, so a line holding just a CR is skipped as well, and the
        // last cell does not end in a CR.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // Empty cells are kept in place: "a", two tabs and "b" give three cells, the middle
            // one empty. A tab at the end of the line adds an empty last cell.
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        // The first line not skipped is the header. A line that gets here yields at least one
        // cell, so empty `columns` can only mean that no header has been read.
        if (table.columns.empty()) {
            table.columns = std::move(cells);
            continue;
        }
        if (cells.size() > table.columns.size())
            Bad(path, number,
                "столбцов больше, чем в заголовке (" + std::to_string(cells.size()) + " вместо "
                    + std::to_string(table.columns.size()) + ")");
        // A short row is filled up with empty cells: two cells under a header of four gain two.
        // Cell and LoadReference index rows by the header's columns and depend on this.
        cells.resize(table.columns.size());
        table.rows.push_back(std::move(cells));
        // Pushed together with the row, so lines[r] belongs to rows[r].
        table.lines.push_back(number);
    }
    return table;
}

void LoadSeed(Store& store, const std::string& seedDir)
{
    const fs::path dir(seedDir);
    if (!fs::is_directory(dir))
        Bad(dir, 0, "каталог начальных данных не найден");
    // Opened before the first loader so that all of them write within it. Each seed file is
    // optional, and a missing one leaves its part of the store as it was.
    sql::Transaction tx(store.Db());
    if (fs::exists(dir / "users.tsv"))
        LoadUsers(store, dir / "users.tsv");
    if (fs::exists(dir / "objects.tsv"))
        LoadObjects(store, dir / "objects.tsv");
    if (fs::exists(dir / "documentclasses.xml"))
        LoadDocumentClasses(store, dir / "documentclasses.xml");
    if (fs::is_directory(dir / "references")) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir / "references"))
            if (entry.path().extension() == ".tsv")
                files.push_back(entry.path());
        // Directory iteration has no set order; sorting makes the load order, and the first error
        // reported, the same on each run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            LoadReference(store, file);
    }
    if (fs::exists(dir / "sysparams.xml"))
        LoadParams(store, dir / "sysparams.xml");
    if (fs::exists(dir / "repparams.xml"))
        LoadParams(store, dir / "repparams.xml");
    if (fs::exists(dir / "repforms.xml"))
        LoadRepForms(store, dir / "repforms.xml");
    tx.Commit();
}

} // namespace server
