// Stored values of the generated-controls frame: whatever texts a value holds, each
// editor takes it without failing, and what the frame saves reads back and saves as
// the same text.
#include "platform/client/formedctrls.h"

#include "platform/kernel/servintf.h"
#include "platform/vcl/forms.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString Saved(TStdFormedCtrlsFrame& frame)
{
    xml::Document doc;
    xml::Element params = doc.createElement(QStringLiteral("PARAMS"));
    doc.appendChild(params);
    frame.FormToXML(params);
    return params.xml();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QApplication app(*argc, *argv);
    // Reference fields read their rows: an empty list for every reference.
    Servintf::SetTransport(std::make_shared<Servintf::FunctionTransport>(
        [](const QString&) { return QStringLiteral("<REFERENCE action=\"list\"/>"); }));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One form with a field of every type; the input gives the stored texts, one per
    // field, separated by zero bytes (what is left over goes to an attribute no field
    // owns).
    static vcl::TForm* window = new vcl::TForm(nullptr);
    static TStdFormedCtrlsFrame* frame = [] {
        auto* f = new TStdFormedCtrlsFrame(window);
        xml::Document description;
        description.loadXML(QStringLiteral(
            "<REPFORM><FIELD name=\"S\" default=\"x\"><STRING maxlength=\"3\"/></FIELD>"
            "<FIELD name=\"I\"><INTEGER min=\"1\" max=\"9\"/></FIELD><FIELD name=\"N\"><NUMBER decimals=\"2\"/></FIELD>"
            "<FIELD name=\"D\"><DATE/></FIELD><FIELD name=\"B\"><BOOLEAN/></FIELD>"
            "<FIELD name=\"L\"><LIST><ITEM value=\"a\"/><ITEM value=\"\"/></LIST></FIELD>"
            "<FIELD name=\"R\"><REFERENCE ref_name=\"ORG\" multiselect=\"1\"/></FIELD>"
            "<FIELD name=\"M\"><MEMO/></FIELD></REPFORM>"));
        f->XMLToForm(description.documentElement());
        return f;
    }();
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), int(size)).split('\0');
    static const char* const names[] = {"S", "I", "N", "D", "B", "L", "R", "M", "EXTRA"};
    xml::Document stored;
    xml::Element params = stored.createElement(QStringLiteral("PARAMS"));
    stored.appendChild(params);
    for (int i = 0; i < parts.size() && i < int(std::size(names)); ++i)
        params.setAttribute(QString::fromLatin1(names[i]), QString::fromUtf8(parts[i]));

    frame->PasteXMLToForm(params);
    const QString first = Saved(*frame);
    xml::Document again;
    if (!again.loadXML(first))
        std::abort(); // a saved value must read back
    frame->PasteXMLToForm(again.documentElement());
    if (Saved(*frame) != first)
        std::abort(); // and save as the same text
    return 0;
}
