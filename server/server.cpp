#include "server/server.h"

#include "server/request.h"
#include "server/seed.h"
#include "server/store.h"
#include "server/text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace server {

namespace {

constexpr std::size_t kMaxRequestBytes = 64u << 20;
constexpr std::size_t kMaxValueBytes = 16u << 20;
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::int64_t kNoVersion = 2147483647;
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Appends the document's text straight to the reply.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// `expected`: about how long the text will be, so that a big reply is not copied as it
// grows.
std::string Serialize(const pugi::xml_document& doc, std::size_t expected = 0)
{
    StringWriter w;
    w.out.reserve(expected);
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(w.out);
}

// The attribute's text as it stands in the parsed request (valid while the request is).
std::optional<std::string_view> AttrView(pugi::xml_node node, const char* name)
{
    auto a = node.attribute(name);
    if (!a)
        return std::nullopt;
    return std::string_view(a.value());
}

std::optional<std::string> Attr(pugi::xml_node node, const char* name)
{
    auto a = node.attribute(name);
    if (!a)
        return std::nullopt;
    return std::string(a.value());
}

// A required attribute where the request holds it (valid while the request is).
std::string_view RequireAttrView(pugi::xml_node node, const char* name)
{
    const auto value = AttrView(node, name);
    if (!value || Trim(*value).empty())
        throw Error(ErrorCode::MissingAttribute,
            std::string("В запросе ") + node.name() + " не указан атрибут \"" + name
                + "\". Запрос не выполнен; сообщите об ошибке разработчику.");
    return *value;
}

std::string RequireAttr(pugi::xml_node node, const char* name) { return std::string(RequireAttrView(node, name)); }

// An integer attribute: nullopt when absent or empty.
std::optional<std::int64_t> IntAttr(pugi::xml_node node, const char* name)
{
    const auto value = AttrView(node, name);
    if (!value || Trim(*value).empty())
        return std::nullopt;
    auto number = ParseInt64(*value);
    if (!number)
        throw Error(ErrorCode::BadValue,
            std::string("Атрибут \"") + name + "\" запроса " + node.name() + " должен быть целым числом, а не "
                + Quoted(std::string(*value)) + ".");
    return number;
}

void CheckName(std::string_view name)
{
    if (name.size() > kMaxNameBytes)
        throw Error(ErrorCode::BadValue,
            "Имя параметра длиннее " + std::to_string(kMaxNameBytes) + " байт: \"" + std::string(name.substr(0, 40))
                + "...\". Сократите имя.");
}

// The text of a PARAM_VALUE element: its CDATA sections and text run together (a value
// holding "]]>" travels as two sections); markup written without CDATA is kept as XML.
// A value of one section (the usual case) is not copied: `view` points into the parsed
// request, and `owned` stays empty.
struct ValueText {
    std::string_view view;
    std::string owned;
    bool isOwned = false;

    std::string_view Get() const { return isOwned ? std::string_view(owned) : view; }
};

std::string_view TextOf(pugi::xml_node child)
{
    const std::string_view text(child.value());
    if (child.type() == pugi::node_pcdata && text.find("]]>") != std::string_view::npos)
        throw Error(ErrorCode::Malformed,
            "Значение параметра содержит \"]]>\" вне раздела CDATA: запрос составлен "
            "неверно. Ничего не сохранено; сообщите об ошибке разработчику.");
    return text;
}

ValueText ReadValueText(pugi::xml_node valueNode)
{
    ValueText value;
    const pugi::xml_node first = valueNode.first_child();
    const auto isText = [](pugi::xml_node n) { return n.type() == pugi::node_cdata || n.type() == pugi::node_pcdata; };
    if (!first || (isText(first) && !first.next_sibling())) {
        if (first)
            value.view = TextOf(first);
        return value;
    }
    value.isOwned = true;
    for (auto child : valueNode.children()) {
        if (isText(child)) {
            value.owned += TextOf(child);
        } else if (child.type() == pugi::node_element) {
            std::ostringstream out;
            child.print(out, "", pugi::format_raw, pugi::encoding_utf8);
            value.owned += out.str();
        }
    }
    return value;
}

pugi::xml_node LastChild(pugi::xml_node node, const char* name)
{
    pugi::xml_node found;
    for (auto child : node.children(name))
        found = child;
    return found;
}

void SetAttr(pugi::xml_node node, const char* name, const std::string& value)
{
    node.append_attribute(name).set_value(value.c_str());
}

void SetAttr(pugi::xml_node node, const char* name, std::int64_t value)
{
    node.append_attribute(name).set_value(static_cast<long long>(value));
}

// A parameter whose value is a secret (the mail passwords): its name ends with
// "password" in any letter case.
bool IsSecretParam(std::string_view name)
{
    static constexpr std::string_view tail = "password";
    if (name.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - tail.size() + i])) != tail[i])
            return false;
    return true;
}

// What the history shows of a secret's old and new values.
const char* const kSecretShown = "********";

// The bytes an attribute's text cannot hold as they are.
constexpr std::array<bool, 256> AttributeSpecials()
{
    std::array<bool, 256> special{};
    for (int c = 0; c < 32; ++c)
        special[std::size_t(c)] = true;
    special['&'] = special['<'] = special['"'] = true;
    return special;
}

// An attribute's text written straight into a reply text, escaped as pugixml escapes
// it: "&", "<" and '"' as entities, control characters as "&#NN;", the text ending at a
// zero byte. Plain characters go in runs.
void AppendAttrText(std::string& out, std::string_view value)
{
    static constexpr std::array<bool, 256> special = AttributeSpecials();
    const auto* p = reinterpret_cast<const unsigned char*>(value.data());
    const std::size_t n = value.size();
    std::size_t run = 0;
    for (std::size_t i = 0;; ++i) {
        while (i < n && !special[p[i]])
            ++i;
        out.append(value.data() + run, i - run);
        if (i == n)
            return;
        run = i + 1;
        switch (const char c = value[i]) {
        case '\0':
            return;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default: {
            const char code[] = {'&', '#', char('0' + c / 10), char('0' + c % 10), ';'};
            out.append(code, sizeof code);
        }
        }
    }
}

void AppendAttr(std::string& out, const char* name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendAttrText(out, value);
    out += '"';
}

void AppendNumber(std::string& out, std::int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, std::size_t(end - digits));
}

void AppendAttr(std::string& out, const char* name, std::int64_t value)
{
    std::string digits;
    AppendNumber(digits, value);
    AppendAttr(out, name, digits);
}

// A value as one CDATA section, the text ending at a zero byte; a "]]>" in it is split
// over two sections ("]]" closes one, ">" opens the next), as pugixml prints it.
void AppendCData(std::string& out, std::string_view value)
{
    if (const std::size_t zero = value.find('\0'); zero != std::string_view::npos)
        value = value.substr(0, zero);
    out += "<![CDATA[";
    for (std::size_t at; (at = value.find("]]>")) != std::string_view::npos; value.remove_prefix(at + 2)) {
        out.append(value.substr(0, at + 2));
        out += "]]><![CDATA[";
    }
    out.append(value);
    out += "]]>";
}

// A parameter row as it travels: NAME, ID, VERSION, SYSUSER_ID (and CAPTION when it has
// one), with the value in PARAM_VALUE as one CDATA section. `showSecret`: the value of a
// secret parameter is written too (an administrator reads it); otherwise it reads empty.
void AppendParamRow(
    std::string& out, const std::string& element, const ParamRowView& row, bool withValue, bool showSecret = true)
{
    using namespace std::string_view_literals;
    out += '<';
    out += element;
    out += " NAME=\""sv;
    AppendAttrText(out, row.name);
    out += "\" ID=\""sv;
    AppendNumber(out, row.id);
    out += "\" VERSION=\""sv;
    AppendNumber(out, row.version);
    out += "\" SYSUSER_ID=\""sv;
    AppendNumber(out, row.sysuserId);
    out += '"';
    if (!row.caption.empty()) {
        out += " CAPTION=\""sv;
        AppendAttrText(out, row.caption);
        out += '"';
    }
    if (!withValue) {
        out += "/>"sv;
        return;
    }
    out += "><PARAM_VALUE>"sv;
    AppendCData(out, !showSecret && IsSecretParam(row.name) ? std::string_view() : row.value);
    out += "</PARAM_VALUE></"sv;
    out += element;
    out += '>';
}

void AppendParamRow(
    std::string& out, const std::string& element, const ParamRow& row, bool withValue, bool showSecret = true)
{
    AppendParamRow(out, element, ParamRowView{row.id, row.name, row.sysuserId, row.version, row.caption, row.value},
        withValue, showSecret);
}

// A reply of rows under <REFERENCE ref_name action>, written as text as the rows come.
class TRowsReply {
public:
    TRowsReply(const std::string& refName, const char* action, std::size_t expected = 0)
    {
        text_.reserve(expected + 64);
        text_ = "<REFERENCE";
        AppendAttr(text_, "ref_name", refName);
        AppendAttr(text_, "action", action);
    }
    // Where the next row goes.
    std::string& Row()
    {
        if (empty_)
            text_ += '>';
        empty_ = false;
        return text_;
    }
    std::string Take()
    {
        text_ += empty_ ? "/>" : "</REFERENCE>";
        return std::move(text_);
    }

private:
    std::string text_;
    bool empty_ = true;
};

// A node's name as the tree printer writes it: the text up to a zero byte, and a
// name left empty as ":anonymous".
const char* NodeName(const std::string& name) { return name.empty() || !name[0] ? ":anonymous" : name.c_str(); }

pugi::xml_node ReplyRoot(pugi::xml_document& doc, const std::string& refName, const std::string& action)
{
    auto root = doc.append_child("REFERENCE");
    SetAttr(root, "ref_name", refName);
    SetAttr(root, "action", action);
    return root;
}

// How a record without ID meets a stored row of its name and owner: Upsert and Insert
// refuse it (a conflict), Replace writes over it.
enum class WriteMode { Upsert, Insert, Replace };

// One record of a write request, read from the parsed request and valid while it is.
struct WriteRecord {
    std::optional<std::string> name;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> version;
    std::int64_t sysuserId = kCommonUserId;
    bool sysuserGiven = false;
    std::optional<std::string> caption;
    ValueText valueText;

    std::string_view Value() const { return valueText.Get(); }
    // How messages name the record's parameter.
    std::string Label() const { return name ? Quoted(*name) : "с ID=" + std::to_string(id.value_or(0)); }
};

WriteRecord ReadRecord(pugi::xml_node record, std::int64_t defaultUser)
{
    WriteRecord rec;
    if (auto name = AttrView(record, "NAME"); name && !name->empty()) {
        CheckName(*name);
        rec.name = std::string(*name);
    }
    if (auto id = IntAttr(record, "ID"); id && *id > 0)
        rec.id = id;
    if (auto version = IntAttr(record, "VERSION"); version && *version != kNoVersion)
        rec.version = version;
    if (auto user = IntAttr(record, "SYSUSER_ID")) {
        rec.sysuserId = *user;
        rec.sysuserGiven = true;
    } else {
        rec.sysuserId = defaultUser;
    }
    rec.caption = Attr(record, "CAPTION");
    if (!rec.name && !rec.id)
        throw Error(ErrorCode::MissingAttribute,
            std::string("В записи ") + record.name()
                + " не указано имя параметра (атрибут \"NAME\"). Ничего не сохранено.");
    auto valueNode = LastChild(record, "PARAM_VALUE");
    if (!valueNode)
        throw Error(ErrorCode::MissingAttribute,
            "Для параметра " + rec.Label()
                + " не передано значение (элемент "
                  "\"PARAM_VALUE\"). Ничего не сохранено.");
    rec.valueText = ReadValueText(valueNode);
    if (rec.Value().size() > kMaxValueBytes)
        throw Error(ErrorCode::BadValue,
            "Значение параметра " + rec.Label() + " слишком велико (" + std::to_string(rec.Value().size())
                + " байт, допускается не более " + std::to_string(kMaxValueBytes) + "). Ничего не сохранено.");
    return rec;
}

} // namespace

struct Server::Impl {
    explicit Impl(const std::string& path) : store(path) { }

    Store store;
    std::mutex mutex;
    // What was read from the store at its mark (Store::ChangeMark) as the last request
    // found it, and is still what it holds while the mark stays (ChangeMarkSeen drops it
    // when the mark moves): the DOCUMENT replies of the classes asked for, and the row of
    // the user of the last request.
    std::pair<std::int64_t, std::int64_t> mark{-1, -1};
    std::unordered_map<std::int64_t, std::string> descriptions;
    std::optional<std::optional<UserRow>> sessionUser;
    std::int64_t sessionUserId = 0;
    // The size of the last parameter list written, the room the next one starts with.
    std::size_t lastListSize = 0;

    void ChangeMarkSeen(std::pair<std::int64_t, std::int64_t> now)
    {
        if (now == mark)
            return;
        mark = now;
        descriptions.clear();
        sessionUser.reset();
    }

    std::function<void(const std::string&)> writeHook;

    UserRow SessionUser(const Session& session)
    {
        // Every request names its user: his row is read again only once the store may
        // have changed (disabled by another host, say) or another user asks.
        if (!sessionUser || sessionUserId != session.userId) {
            sessionUser = store.FindUser(session.userId);
            sessionUserId = session.userId;
        }
        const std::optional<UserRow>& user = *sessionUser;
        if (!user || user->disabled)
            throw Error(ErrorCode::UnknownUser,
                "Пользователь " + Quoted(session.login)
                    + " не зарегистрирован на сервере или отключен. Войдите под другим "
                      "пользователем или обратитесь к администратору.");
        return *user;
    }

    std::string Dispatch(pugi::xml_node root, const UserRow& user)
    {
        const std::string rootName = root.name();
        if (rootName == "REFERENCE")
            return Reference(root, user);
        if (rootName == "DOCUMENT")
            return Document(root);
        if (rootName == "OBJECT")
            return Object(root);
        if (rootName == "REPFORM")
            return RepForm(root);
        if (rootName == "SESSION")
            return SessionRequest(root, user);
        if (rootName == "PUBLIC")
            return Public(root);
        if (rootName == "LIMDOC")
            return LimDoc(root);
        throw Error(ErrorCode::UnknownRequest,
            "Сервер не знает запроса " + Quoted(rootName)
                + ". Возможно, клиент новее сервера; обратитесь к администратору.");
    }

    [[noreturn]] static void UnknownAction(const std::string& what, const std::string& action)
    {
        throw Error(ErrorCode::UnknownRequest,
            "Сервер не знает действия " + Quoted(action) + " для " + what
                + ". Возможно, клиент новее сервера; обратитесь "
                  "к администратору.");
    }

    // ---- REFERENCE ---------------------------------------------------------------

    std::string Reference(pugi::xml_node root, const UserRow& user)
    {
        const std::string refName = RequireAttr(root, "ref_name");
        const std::string action = RequireAttr(root, "action");
        if (refName == "SYSPARAM" || refName == "REPPARAM")
            return Param(root, refName, action, user);
        if (refName == "REPFORM" && action == "list")
            return RepFormList();
        if (refName == "MAIL" && action == "test_mail")
            return TestMail(root);
        if (action == "list")
            return ListReference(root, refName);
        if (action == "read")
            return ReadReference(root, refName);
        UnknownAction("справочника " + Quoted(refName), action);
    }

    // The mail test of the stand-in: nothing is sent; the settings pass when the hosts
    // and the addresses or logins they need are given. The reply carries the two
    // results only, never a password of the request.
    static std::string TestMail(pugi::xml_node root)
    {
        const auto given = [&root](const char* name) { return !Trim(Attr(root, name).value_or("")).empty(); };
        pugi::xml_document doc;
        auto reply = ReplyRoot(doc, "MAIL", "test_mail");
        SetAttr(reply, "SMTP_SEND", given("SMTP_HOST") && given("ADMIN_ADDRESS") ? "1" : "0");
        SetAttr(reply, "POP3_CONNECT", given("POP3_HOST") && given("POP3_LOGIN") ? "1" : "0");
        return Serialize(doc);
    }

    std::string Param(pugi::xml_node root, const std::string& refName, const std::string& action, const UserRow& user)
    {
        if (action == "dummy") {
            pugi::xml_document doc;
            ReplyRoot(doc, refName, action);
            return Serialize(doc);
        }
        if (action == "read")
            return ParamRead(root, refName, user.admin);
        if (action == "load")
            return ParamLoad(root, refName, user.admin);
        if (action == "list")
            return ParamList(root, refName, user.admin);
        if (action == "save")
            return ParamSave(root, refName, user);
        if (action == "update")
            return ParamWriteOne(root, refName, WriteMode::Upsert, user);
        if (action == "insert")
            return ParamWriteOne(root, refName, WriteMode::Insert, user);
        if (action == "read_history")
            return ParamHistory(root, refName);
        UnknownAction("справочника " + Quoted(refName), action);
    }

    std::int64_t DefaultUser(pugi::xml_node root) { return IntAttr(root, "SYSUSER_ID").value_or(kCommonUserId); }

    std::string ParamRead(pugi::xml_node root, const std::string& refName, bool showSecrets)
    {
        std::string reply;
        if (auto id = IntAttr(root, "ID")) {
            auto row = store.FindParam(*id);
            if (!row)
                throw Error(ErrorCode::NotFound,
                    "Параметр с ID=" + std::to_string(*id)
                        + " не найден: его удалил другой пользователь. "
                          "Обновите список.");
            AppendParamRow(reply, refName, *row, true, showSecrets);
            return reply;
        }
        const std::string name = RequireAttr(root, "NAME");
        const std::int64_t user = DefaultUser(root);
        if (auto row = store.FindParam(name, user)) {
            AppendParamRow(reply, refName, *row, true, showSecrets);
        } else {
            // Not held: the name and owner alone, without ID and VERSION, and an empty value.
            reply = '<' + refName;
            AppendAttr(reply, "NAME", name);
            AppendAttr(reply, "SYSUSER_ID", user);
            reply += "><PARAM_VALUE>";
            AppendCData(reply, {});
            reply += "</PARAM_VALUE></" + refName + '>';
        }
        return reply;
    }

    std::string ParamLoad(pugi::xml_node root, const std::string& refName, bool showSecrets)
    {
        const std::int64_t defaultUser = DefaultUser(root);
        // The names asked, each once, in the order asked; then the rows of each owner's
        // names read with one statement, and the reply in the order asked. The names are
        // read where the request holds them.
        struct TWanted {
            std::string_view name;
            std::int64_t user;
        };
        std::vector<TWanted> wanted;
        std::map<std::int64_t, std::vector<std::string_view>> byUser;
        std::map<std::int64_t, std::unordered_set<std::string_view>> seen;
        for (auto child : root.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = RequireAttrView(child, "NAME");
            const std::int64_t user = IntAttr(child, "SYSUSER_ID").value_or(defaultUser);
            if (seen[user].insert(name).second) {
                wanted.push_back({name, user});
                byUser[user].push_back(name);
            }
        }
        std::map<std::int64_t, std::vector<ParamRow>> held;
        sql::Transaction tx(store.Db(), false); // one consistent snapshot of every value
        for (const auto& [user, names] : byUser)
            held[user] = store.FindParams(names, user);
        tx.Commit();
        std::size_t expected = 0;
        std::map<std::int64_t, std::unordered_map<std::string_view, const ParamRow*>> rowOf;
        for (const auto& [user, rows] : held) {
            auto& of = rowOf[user];
            of.reserve(rows.size());
            for (const ParamRow& row : rows) {
                of.emplace(row.name, &row);
                expected += row.value.size() + row.caption.size() + 2 * row.name.size() + 160;
            }
        }
        TRowsReply reply(refName, "load", expected);
        for (const auto& [name, user] : wanted) {
            const auto& of = rowOf[user];
            if (const auto it = of.find(name); it != of.end())
                AppendParamRow(reply.Row(), refName, *it->second, true, showSecrets);
        }
        return reply.Take();
    }

    std::string ParamList(pugi::xml_node root, const std::string& refName, bool showSecrets)
    {
        // The rows are written into the reply as the statement reads them, into room for
        // about the last list's size.
        TRowsReply reply(refName, "list", lastListSize);
        store.ListParams(IntAttr(root, "SYSUSER_ID"), Attr(root, "PREFIX").value_or(""),
            [&](const ParamRowView& row) { AppendParamRow(reply.Row(), refName, row, true, showSecrets); });
        std::string text = reply.Take();
        lastListSize = text.size();
        return text;
    }

    void CheckWriteRight(const std::string& refName, const UserRow& user, std::int64_t target, const std::string& name)
    {
        if (target != kCommonUserId && !store.FindUser(target))
            throw Error(ErrorCode::NotFound,
                "Пользователь с идентификатором " + std::to_string(target) + " (параметр " + Quoted(name)
                    + ") не зарегистрирован. Выберите другого пользователя.");
        if (user.admin)
            return;
        // Report parameters: common values are the administrator's; a user writes his own
        // values with the per-user level 2 or above, and other users' values with the
        // right to edit them for a group of users.
        if (refName == "REPPARAM") {
            if (target == user.id && store.RightLevel(user.id, "REPORTPARAMS_USER") >= 2)
                return;
            if (target != kCommonUserId && target != user.id && store.RightLevel(user.id, "SysParam.UserGroupEdit") > 0)
                return;
            throw Error(ErrorCode::Forbidden,
                "У пользователя " + Quoted(user.login) + " нет права изменять "
                    + (target == kCommonUserId  ? std::string("общие отчетные параметры")
                            : target == user.id ? std::string("свои отчетные параметры")
                                                : std::string("отчетные параметры других пользователей"))
                    + " (параметр " + Quoted(name) + "). Ничего не сохранено; обратитесь к администратору.");
        }
        throw Error(ErrorCode::Forbidden,
            "У пользователя " + Quoted(user.login)
                + " нет права администратора, необходимого для изменения системных параметров "
                  "(параметр "
                + Quoted(name) + "). Ничего не сохранено; обратитесь к администратору.");
    }

    // The rows a write request names by id, read with one statement, and kept current as
    // its records are written: a later record of the same id sees the earlier one's write.
    using KnownRows = std::unordered_map<std::int64_t, ParamRow>;

    KnownRows ReadKnownRows(const std::vector<WriteRecord>& records)
    {
        std::vector<std::int64_t> ids;
        for (const auto& rec : records)
            if (rec.id)
                ids.push_back(*rec.id);
        KnownRows known;
        known.reserve(ids.size());
        for (ParamRow& row : store.FindParams(ids))
            known.emplace(row.id, std::move(row));
        return known;
    }

    // Writes one record and answers its row as stored now (an element of `known`).
    const ParamRow& WriteOne(const WriteRecord& rec, const std::string& refName, WriteMode mode, const UserRow& user,
        const std::string& remark, KnownRows& known)
    {
        ParamRow* row = nullptr;
        std::optional<ParamRow> byName;
        const auto held = rec.id ? known.find(*rec.id) : known.end();
        if (rec.id) {
            if (held != known.end())
                row = &held->second;
            if (!row)
                throw Error(ErrorCode::NotFound,
                    "Параметр " + rec.Label()
                        + " не найден: его удалил другой пользователь. "
                          "Ничего не сохранено; загрузите значения заново.");
            if (rec.name && *rec.name != row->name)
                throw Error(ErrorCode::BadValue,
                    "Запись с ID=" + std::to_string(*rec.id) + " принадлежит параметру " + Quoted(row->name) + ", а не "
                        + rec.Label() + ". Ничего не сохранено; загрузите значения заново.");
            if (rec.sysuserGiven && rec.sysuserId != row->sysuserId)
                throw Error(ErrorCode::BadValue,
                    "Запись параметра " + Quoted(row->name) + " с ID=" + std::to_string(*rec.id)
                        + " принадлежит пользователю " + std::to_string(row->sysuserId) + ", а не "
                        + std::to_string(rec.sysuserId) + ". Ничего не сохранено; загрузите значения заново.");
        } else if ((byName = store.FindParam(*rec.name, rec.sysuserId))) {
            row = &byName.value();
        }
        const std::string& name = row ? row->name : *rec.name;
        CheckWriteRight(refName, user, row ? row->sysuserId : rec.sysuserId, name);
        // A record without ID is new to its sender. A row of that name and owner was made
        // by someone else since the sender looked: writing over it would lose that value
        // without a word, so it is a conflict, unless the request asks to replace it. A
        // save of the very value (and caption) stored loses nothing and is no conflict:
        // two windows that both save a page's defaults for names the store lacked.
        if (!rec.id && row && mode == WriteMode::Insert)
            throw Error(ErrorCode::Conflict,
                "Параметр " + Quoted(name)
                    + " уже создан другим пользователем. Ничего не "
                      "сохранено; откройте параметр заново.");
        const std::string_view value = rec.Value();
        const bool sameAsStored = row && value == row->value && (!rec.caption || *rec.caption == row->caption);
        if (!rec.id && row && mode == WriteMode::Upsert && !sameAsStored)
            throw Error(ErrorCode::Conflict,
                "Параметр " + Quoted(name)
                    + " создан другим пользователем после загрузки. Ничего не сохранено. "
                      "Закройте окно, откройте его снова и повторите изменения.");
        ParamRow written;
        if (!row) {
            written = store.InsertParam(name, rec.sysuserId, rec.caption.value_or(""), value, user.id, remark);
        } else {
            if (rec.version && *rec.version != row->version)
                throw Error(ErrorCode::Conflict,
                    "Параметр " + Quoted(name) + " изменен другим пользователем после загрузки (версия на сервере "
                        + std::to_string(row->version) + ", загружена " + std::to_string(*rec.version)
                        + "). Ничего не сохранено. Закройте окно, откройте его снова и "
                          "повторите изменения.");
            const std::string& caption = rec.caption ? *rec.caption : row->caption;
            if (caption == row->caption && value == row->value) {
                // Nothing to write; a row named by id is in `known` already.
                if (held != known.end()) {
                    if (writeHook)
                        writeHook(held->second.name);
                    return held->second;
                }
                written = std::move(*row);
            } else {
                written = store.UpdateParam(*row, caption, value, user.id, remark);
            }
        }
        if (writeHook)
            writeHook(written.name);
        const std::int64_t id = written.id;
        return known.insert_or_assign(id, std::move(written)).first->second;
    }

    std::string ParamSave(pugi::xml_node root, const std::string& refName, const UserRow& user)
    {
        const std::int64_t defaultUser = DefaultUser(root);
        const std::string remark = Attr(root, "REMARK").value_or("");
        std::vector<WriteRecord> records;
        for (auto child : root.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (refName != child.name())
                throw Error(ErrorCode::BadValue,
                    "В запросе сохранения " + refName + " встретился элемент " + Quoted(child.name()) + " вместо "
                        + Quoted(refName) + ". Ничего не сохранено.");
            records.push_back(ReadRecord(child, defaultUser));
        }
        // The same new name twice in one request says two things at once about one row.
        std::set<std::pair<std::string, std::int64_t>> newNames;
        for (const auto& rec : records)
            if (!rec.id && !newNames.emplace(*rec.name, rec.sysuserId).second)
                throw Error(ErrorCode::BadValue,
                    "Параметр " + Quoted(*rec.name)
                        + " передан в одном запросе сохранения дважды. "
                          "Ничего не сохранено; сообщите об ошибке разработчику.");
        const WriteMode mode = Attr(root, "OVERWRITE").value_or("") == "1" ? WriteMode::Replace : WriteMode::Upsert;
        TRowsReply reply(refName, "save", records.size() * (refName.size() + 96));
        sql::Transaction tx(store.Db());
        KnownRows known = ReadKnownRows(records);
        for (const auto& rec : records)
            AppendParamRow(reply.Row(), refName, WriteOne(rec, refName, mode, user, remark, known), false);
        tx.Commit();
        return reply.Take();
    }

    std::string ParamWriteOne(pugi::xml_node root, const std::string& refName, WriteMode mode, const UserRow& user)
    {
        std::vector<WriteRecord> records;
        records.push_back(ReadRecord(root, kCommonUserId));
        sql::Transaction tx(store.Db());
        KnownRows known = ReadKnownRows(records);
        const ParamRow& row = WriteOne(records.front(), refName, mode, user, Attr(root, "REMARK").value_or(""), known);
        tx.Commit();
        std::string reply;
        AppendParamRow(reply, refName, row, true);
        return reply;
    }

    // The ids of an ID_LIST text in their order, each once: separated by ";" (commas
    // and blanks are taken too); what is no whole number names no row.
    static std::vector<std::int64_t> OrderedIds(std::string_view text)
    {
        std::vector<std::int64_t> ids;
        std::string part;
        auto flush = [&] {
            if (auto id = ParseInt64(Trim(part)); id && std::find(ids.begin(), ids.end(), *id) == ids.end())
                ids.push_back(*id);
            part.clear();
        };
        for (const char c : text) {
            if (c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
                flush();
            else
                part += c;
        }
        flush();
        return ids;
    }

    std::string ParamHistory(pugi::xml_node root, const std::string& refName)
    {
        std::vector<HistoryRow> rows;
        if (auto idList = Attr(root, "ID_LIST")) {
            rows = store.HistoryOfIds(OrderedIds(*idList));
        } else {
            std::vector<std::string> names;
            if (auto values = Attr(root, "VALUES"); values && !Trim(*values).empty())
                names = SplitCommaText(*values);
            else
                names.push_back(RequireAttr(root, "NAME"));
            names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
            rows = store.History(names, IntAttr(root, "SYSUSER_ID"));
        }
        pugi::xml_document doc;
        auto reply = ReplyRoot(doc, refName, "read_history");
        for (const auto& h : rows) {
            auto node = reply.append_child("HISTORY");
            SetAttr(node, "ID", h.id);
            SetAttr(node, "PARAM_ID", h.paramId);
            SetAttr(node, "NAME", h.name);
            SetAttr(node, "SYSUSER_ID", h.sysuserId);
            SetAttr(node, "CHANGE_DATE", h.changedAt);
            SetAttr(node, "USER_ID", h.userId ? std::to_string(*h.userId) : std::string());
            SetAttr(node, "USER_NAME", h.userCaption);
            SetAttr(node, "ACTION", h.action);
            const bool secret = IsSecretParam(h.name);
            SetAttr(node, "OLD_VALUE", secret ? kSecretShown : h.oldValue.value_or(""));
            SetAttr(node, "NEW_VALUE", secret ? kSecretShown : h.newValue);
            SetAttr(node, "REMARK", h.remark);
        }
        return Serialize(doc);
    }

    // ---- other references ----------------------------------------------------------

    std::vector<ReferenceRow> ReferenceRows(const std::string& refName)
    {
        if (refName == "DOCUMENTCLASS")
            return store.ListDocumentClasses();
        if (refName == "SYSUSER") {
            std::vector<ReferenceRow> rows;
            for (const auto& u : store.ListUsers()) {
                ReferenceRow row{u.id, {}};
                row.fields.emplace_back("ID", std::to_string(u.id));
                row.fields.emplace_back("LOGIN", u.login);
                row.fields.emplace_back("CAPTION", u.caption);
                row.fields.emplace_back("REALNAME", u.caption);
                row.fields.emplace_back("USERNAME", u.login);
                row.fields.emplace_back("IS_ADMIN", u.admin ? "1" : "0");
                row.fields.emplace_back("DISABLED", u.disabled ? "1" : "0");
                rows.push_back(std::move(row));
            }
            return rows;
        }
        if (auto rows = store.FindReference(refName))
            return std::move(*rows);
        // Seed files name their references in upper case; the client may spell a name in
        // mixed case ("ZebPURPOSEFULGRANT").
        std::string upper = refName;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (upper != refName)
            if (auto rows = store.FindReference(upper))
                return std::move(*rows);
        throw Error(ErrorCode::NotFound,
            "Справочник " + Quoted(refName) + " не найден на сервере. Обратитесь к администратору.");
    }

    static void WriteReferenceRow(pugi::xml_node parent, const std::string& refName, const ReferenceRow& row)
    {
        auto node = parent.append_child(refName.c_str());
        for (const auto& [field, value] : row.fields)
            SetAttr(node, field.c_str(), value);
    }

    // Filters of the reference edits: ID_LIST keeps the given ids, LIST_EXCEPT drops
    // them, ACC_Types keeps rows whose ACCTYPE (the id, for the account type reference
    // itself) is one of the given types, ORG_ID keeps the rows of one organisation,
    // DOCUMENTCLASS_ID the rows of the given classes, ROLEMASK the rows holding any of
    // its bits. Accounts (rows with ORG_ID) are also filtered by their organisation's
    // roles: FOONLY=1 keeps the accounts of financial bodies (role bit 16), ORGROLEMASK=n
    // those whose organisation holds any bit of n. A filter on a field the rows lack, or
    // with an empty value, filters nothing.
    std::string ListReference(pugi::xml_node root, const std::string& refName)
    {
        auto idList = Attr(root, "ID_LIST");
        auto except = Attr(root, "LIST_EXCEPT");
        auto accTypes = Attr(root, "ACC_Types");
        auto orgId = Attr(root, "ORG_ID");
        const auto ids = idList ? SplitIds(*idList) : std::set<std::string>{};
        const auto excluded = except ? SplitIds(*except) : std::set<std::string>{};
        const auto types = accTypes ? SplitIds(*accTypes) : std::set<std::string>{};
        const std::string org = orgId ? std::string(Trim(*orgId)) : std::string();
        const auto classes = SplitIds(Attr(root, "DOCUMENTCLASS_ID").value_or(""));
        const auto roleMask = ParseInt64(Attr(root, "ROLEMASK").value_or(""));
        int64_t orgRoles = 0;
        if (Trim(Attr(root, "FOONLY").value_or("")) == "1")
            orgRoles |= 16;
        orgRoles |= ParseInt64(Attr(root, "ORGROLEMASK").value_or("")).value_or(0);
        std::map<std::string, int64_t> orgMasks;
        if (orgRoles != 0)
            for (const auto& org : store.ListReference("ORG")) {
                const std::string* mask = org.Field("ROLEMASK");
                orgMasks[std::to_string(org.id)] = mask ? ParseInt64(*mask).value_or(0) : 0;
            }
        const std::vector<ReferenceRow> rows = ReferenceRows(refName);
        // Room for every row, escapes aside.
        std::size_t size = 0;
        for (const auto& row : rows) {
            size += refName.size() + 3;
            for (const auto& [field, value] : row.fields)
                size += field.size() + value.size() + 4;
        }
        TRowsReply reply(refName, "list", size);
        // Every row is an element named after the reference, as the tree printer would
        // name it: up to a zero byte, an empty name read as its default.
        const char* const element = NodeName(refName);
        for (const auto& row : rows) {
            const std::string id = std::to_string(row.id);
            if (!ids.empty() && !ids.count(id))
                continue;
            if (excluded.count(id))
                continue;
            if (!types.empty()) {
                const std::string* type = row.Field("ACCTYPE");
                if (!types.count(type ? std::string(Trim(*type)) : id))
                    continue;
            }
            if (!org.empty()) {
                const std::string* rowOrg = row.Field("ORG_ID");
                if (rowOrg && Trim(*rowOrg) != org)
                    continue;
            }
            if (!classes.empty()) {
                const std::string* rowClass = row.Field("DOCUMENTCLASS_ID");
                if (rowClass && !classes.count(std::string(Trim(*rowClass))))
                    continue;
            }
            if (roleMask && *roleMask != 0) {
                const std::string* rowMask = row.Field("ROLEMASK");
                if (rowMask && (ParseInt64(*rowMask).value_or(0) & *roleMask) == 0)
                    continue;
            }
            if (orgRoles != 0) {
                const std::string* rowOrg = row.Field("ORG_ID");
                if (rowOrg) {
                    const auto it = orgMasks.find(std::string(Trim(*rowOrg)));
                    if (it == orgMasks.end() || (it->second & orgRoles) == 0)
                        continue;
                }
            }
            std::string& out = reply.Row();
            out += '<';
            out += element;
            for (const auto& [field, value] : row.fields)
                AppendAttr(out, NodeName(field), value);
            out += "/>";
        }
        return reply.Take();
    }

    std::string ReadReference(pugi::xml_node root, const std::string& refName)
    {
        const auto id = IntAttr(root, "ID");
        if (!id)
            RequireAttr(root, "ID");
        for (const auto& row : ReferenceRows(refName)) {
            if (row.id != *id)
                continue;
            pugi::xml_document doc;
            WriteReferenceRow(doc, refName, row);
            return Serialize(doc);
        }
        throw Error(ErrorCode::NotFound,
            "В справочнике " + Quoted(refName) + " нет записи с ID=" + std::to_string(*id) + ". Обновите список.");
    }

    // ---- REPFORM: report parameter forms ------------------------------------------------

    // The forms are the rows of the reference "REPFORM": ID, NAME (the report parameter),
    // CAPTION and FORM, the stored description (a REPFORM element with its FIELD rows).
    std::string RepFormList()
    {
        pugi::xml_document doc;
        auto reply = ReplyRoot(doc, "REPFORM", "list");
        for (const auto& row : store.ListReference("REPFORM")) {
            auto node = reply.append_child("REPFORM");
            SetAttr(node, "ID", row.id);
            for (const char* field : {"NAME", "CAPTION"})
                if (const std::string* value = row.Field(field))
                    SetAttr(node, field, *value);
        }
        return Serialize(doc);
    }

    std::string RepForm(pugi::xml_node root)
    {
        const std::string action = RequireAttr(root, "action");
        if (action != "get_rep_form")
            UnknownAction("формы отчета", action);
        const auto id = IntAttr(root, "ID");
        if (!id)
            RequireAttr(root, "ID");
        for (const auto& row : store.ListReference("REPFORM")) {
            if (row.id != *id)
                continue;
            pugi::xml_document stored;
            const std::string* text = row.Field("FORM");
            if (!text || !stored.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8)
                || std::string(stored.document_element().name()) != "REPFORM")
                throw Error(ErrorCode::Store,
                    "Описание формы отчета с ID=" + std::to_string(*id)
                        + " повреждено в хранилище. Обратитесь к администратору.");
            // The description as stored, with the row's ID, NAME and CAPTION first.
            pugi::xml_document doc;
            auto form = doc.append_child("REPFORM");
            SetAttr(form, "ID", row.id);
            SetAttr(form, "NAME", row.Field("NAME") ? *row.Field("NAME") : std::string());
            SetAttr(form, "CAPTION", row.Field("CAPTION") ? *row.Field("CAPTION") : std::string());
            for (auto attr : stored.document_element().attributes()) {
                const std::string name = attr.name();
                if (name != "ID" && name != "NAME" && name != "CAPTION")
                    SetAttr(form, attr.name(), attr.value());
            }
            for (auto child : stored.document_element().children())
                form.append_copy(child);
            return Serialize(doc);
        }
        throw Error(ErrorCode::NotFound,
            "Форма отчета с ID=" + std::to_string(*id)
                + " не найдена на сервере. Обновите список параметров или "
                  "обратитесь к администратору.");
    }

    // ---- DOCUMENT, OBJECT, SESSION ---------------------------------------------------

    std::string Document(pugi::xml_node root)
    {
        const std::string action = RequireAttr(root, "action");
        if (action != "get_description")
            UnknownAction("документа", action);
        const auto classId = IntAttr(root, "class");
        if (!classId)
            RequireAttr(root, "class");
        // Every edit of a template asks for its class as its page is made: the reply of a
        // class is kept while the store stays as it was when it was read.
        if (auto kept = descriptions.find(*classId); kept != descriptions.end())
            return kept->second;
        pugi::xml_document doc;
        auto reply = doc.append_child("DOCUMENT");
        SetAttr(reply, "action", action);
        SetAttr(reply, "class", *classId);
        // A class the store does not describe has no DESCRIPTION: the edit gets no menu.
        if (auto fields = store.DocumentFields(*classId)) {
            auto description = reply.append_child("DESCRIPTION");
            for (const auto& field : *fields) {
                auto node = description.append_child("FIELD");
                SetAttr(node, "NAME", field.name);
                SetAttr(node, "CAPTION", field.caption);
            }
        }
        return descriptions.emplace(*classId, Serialize(doc)).first->second;
    }

    static void WriteObject(pugi::xml_node node, const CatalogObject& object)
    {
        SetAttr(node, "NAME", object.name);
        SetAttr(node, "PROGID", object.progId);
        SetAttr(node, "PARAMS", object.params);
        SetAttr(node, "CAPTION", object.caption);
    }

    std::string Object(pugi::xml_node root)
    {
        const std::string action = RequireAttr(root, "action");
        pugi::xml_document doc;
        if (action == "get") {
            const std::string name = RequireAttr(root, "NAME");
            auto object = store.FindObject(name);
            if (!object)
                throw Error(ErrorCode::NotFound,
                    "Объект " + Quoted(name)
                        + " не зарегистрирован в каталоге объектов "
                          "сервера. Обратитесь к администратору.");
            WriteObject(doc.append_child("OBJECT"), *object);
            return Serialize(doc);
        }
        if (action == "list") {
            auto reply = doc.append_child("OBJECTS");
            for (const auto& object : store.ListObjects())
                WriteObject(reply.append_child("OBJECT"), object);
            return Serialize(doc);
        }
        UnknownAction("каталога объектов", action);
    }

    // ---- PUBLIC, LIMDOC ------------------------------------------------------------

    // A date "dd.mm.yyyy" as a sortable number yyyymmdd; nullopt for anything else.
    static std::optional<int> DayNumber(std::string_view text)
    {
        text = Trim(text);
        if (text.size() != 10 || text[2] != '.' || text[5] != '.')
            return std::nullopt;
        auto num = [&](std::size_t pos, std::size_t len) -> int {
            int v = 0;
            for (std::size_t i = pos; i < pos + len; ++i) {
                if (text[i] < '0' || text[i] > '9')
                    return -1;
                v = v * 10 + (text[i] - '0');
            }
            return v;
        };
        const int d = num(0, 2), m = num(3, 2), y = num(6, 4);
        if (d < 1 || m < 1 || m > 12 || y < 1)
            return std::nullopt;
        static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (d > days[m - 1] + (m == 2 && leap ? 1 : 0))
            return std::nullopt;
        return y * 10000 + m * 100 + d;
    }

    // The operating day: the first row of the reference "OPERDAY" (field CURDATE), or
    // today when the store keeps none.
    std::string OperatingDay()
    {
        for (const auto& row : store.ListReference("OPERDAY"))
            if (const std::string* d = row.Field("CURDATE"); d && DayNumber(*d))
                return std::string(Trim(*d));
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
        return buf;
    }

    std::string Public(pugi::xml_node root)
    {
        const std::string action = RequireAttr(root, "action");
        if (action != "getcurdate")
            UnknownAction("общих запросов", action);
        pugi::xml_document doc;
        SetAttr(doc.append_child("PUBLIC"), "CURDATE", OperatingDay());
        return Serialize(doc);
    }

    std::string LimDoc(pugi::xml_node root)
    {
        const std::string action = RequireAttr(root, "action");
        if (action != "check_reserved_budget_carry")
            UnknownAction("кассового прогноза", action);
        const std::string carryDate = RequireAttr(root, "CARRY_DATE");
        const auto limit = DayNumber(carryDate);
        if (!limit)
            throw Error(ErrorCode::BadValue,
                "Атрибут \"CARRY_DATE\" запроса должен быть датой в виде "
                "ДД.ММ.ГГГГ, а не "
                    + Quoted(carryDate) + ".");
        bool found = false;
        for (const auto& row : store.ListReference("RESERVECARRY"))
            if (const std::string* d = row.Field("CARRY_DATE"))
                if (const auto day = DayNumber(*d); day && *day < *limit)
                    found = true;
        pugi::xml_document doc;
        auto reply = doc.append_child("LIMDOC");
        SetAttr(reply, "action", action);
        SetAttr(reply, "CARRY_DATE", std::string(Trim(carryDate)));
        SetAttr(reply, "result", found ? "1" : "0");
        return Serialize(doc);
    }

    std::string SessionRequest(pugi::xml_node root, const UserRow& user)
    {
        const std::string action = RequireAttr(root, "action");
        pugi::xml_document doc;
        if (action == "current_user") {
            auto node = doc.append_child("SYSUSER");
            SetAttr(node, "ID", user.id);
            SetAttr(node, "LOGIN", user.login);
            SetAttr(node, "CAPTION", user.caption);
            SetAttr(node, "IS_ADMIN", user.admin ? "1" : "0");
            for (const auto& right : store.Rights(user.id)) {
                auto r = node.append_child("RIGHT");
                SetAttr(r, "NAME", right.name);
                SetAttr(r, "LEVEL", right.level);
            }
            return Serialize(doc);
        }
        if (action == "has_right") {
            const std::string name = RequireAttr(root, "NAME");
            auto node = doc.append_child("RIGHT");
            SetAttr(node, "NAME", name);
            const std::int64_t level = store.RightLevel(user.id, name);
            SetAttr(node, "GRANTED", user.admin || level > 0 ? "1" : "0");
            SetAttr(node, "LEVEL", user.admin ? std::max<std::int64_t>(level, 2) : level);
            return Serialize(doc);
        }
        UnknownAction("сеанса", action);
    }
};

Server::Server(const std::string& storePath) : impl_(std::make_unique<Impl>(storePath)) { }

Server::~Server() = default;

Session Server::Login(const std::string& login)
{
    std::lock_guard lock(impl_->mutex);
    auto user = impl_->store.FindUser(login);
    if (!user || user->disabled)
        throw Error(ErrorCode::UnknownUser,
            "Пользователь " + Quoted(login)
                + " не зарегистрирован на сервере или отключен. "
                  "Проверьте имя пользователя.");
    return Session{user->id, user->login};
}

std::string Server::Handle(const std::string& request, const Session& session)
{
    try {
        if (request.size() > kMaxRequestBytes)
            throw Error(ErrorCode::BadValue,
                "Запрос слишком велик (" + std::to_string(request.size()) + " байт, допускается не более "
                    + std::to_string(kMaxRequestBytes) + "). Сохраните изменения частями.");
        pugi::xml_document doc;
        const auto parsed = ParseRequest(doc, request);
        if (!parsed)
            throw Error(ErrorCode::Malformed,
                std::string("Запрос к серверу не является правильным XML (") + parsed.description() + ", позиция "
                    + std::to_string(parsed.offset) + "). Сообщите об ошибке разработчику.");
        int elements = 0;
        for (auto node : doc.children()) {
            if (node.type() == pugi::node_element)
                ++elements;
            if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) && !Trim(node.value()).empty())
                elements = 2;
        }
        if (elements != 1)
            throw Error(ErrorCode::Malformed,
                "Запрос к серверу должен состоять из одного корневого элемента. Сообщите об "
                "ошибке разработчику.");
        std::lock_guard lock(impl_->mutex);
        impl_->ChangeMarkSeen(impl_->store.ChangeMark());
        const UserRow user = impl_->SessionUser(session);
        return impl_->Dispatch(doc.document_element(), user);
    } catch (const Error& e) {
        return ErrorReply(e.Code(), e.what());
    } catch (const std::bad_alloc&) {
        return ErrorReply(ErrorCode::Store,
            "Серверу не хватило памяти для выполнения запроса. Ничего не "
            "сохранено; повторите действие позже.");
    } catch (const std::exception& e) {
        return ErrorReply(ErrorCode::Store,
            std::string("Внутренняя ошибка сервера: ") + e.what()
                + ". Ничего не сохранено; обратитесь к администратору.");
    }
}

void Server::Seed(const std::string& seedDir)
{
    std::lock_guard lock(impl_->mutex);
    LoadSeed(impl_->store, seedDir);
}

bool Server::HasUsers()
{
    std::lock_guard lock(impl_->mutex);
    return impl_->store.HasUsers();
}

std::vector<std::string> Server::Notes() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->store.Notes();
}

void Server::SetWriteHook(std::function<void(const std::string&)> hook)
{
    std::lock_guard lock(impl_->mutex);
    impl_->writeHook = std::move(hook);
}

std::string DefaultSeedDir() { return ORV_SEED_DIR; }

std::string DefaultStorePath()
{
    if (const char* explicitPath = std::getenv("ORVANE_STORE"); explicitPath && *explicitPath)
        return explicitPath;
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    const auto dir = base / "orvane";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw Error(ErrorCode::Store,
            "Не удалось создать каталог хранилища параметров \"" + dir.string() + "\": " + ec.message()
                + ". Укажите файл хранилища в ORVANE_STORE.");
    return (dir / "store.db").string();
}

std::unique_ptr<Server> OpenDemoStore(const std::string& storePath, const std::string& seedDir)
{
    auto server = std::make_unique<Server>(storePath);
    if (!server->HasUsers())
        server->Seed(seedDir);
    return server;
}

} // namespace server
