#include "platform/client/resmodule.h"

#include "platform/vcl/extctrls.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace Resmodule {

namespace {

enum class TBox { Folder, Document, On, Partly, Off };

QIcon Draw(TBox kind)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (kind) {
    case TBox::Folder:
        p.setPen(QColor(0x9a, 0x7b, 0x2f));
        p.setBrush(QColor(0xf3, 0xd3, 0x6b));
        p.drawRect(1, 4, 13, 9);
        break;
    case TBox::Document:
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 9, 13);
        break;
    case TBox::On:
    case TBox::Partly:
    case TBox::Off:
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(kind == TBox::Partly ? QColor(0xd8, 0xd8, 0xd8) : QColor(Qt::white));
        p.drawRect(2, 2, 11, 11);
        if (kind == TBox::On) {
            QPen pen(QColor(0x10, 0x70, 0x10));
            pen.setWidthF(2.0);
            p.setPen(pen);
            p.drawLine(QPointF(4.5, 7.5), QPointF(6.5, 10.5));
            p.drawLine(QPointF(6.5, 10.5), QPointF(11, 4.5));
        } else if (kind == TBox::Partly) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x10, 0x70, 0x10));
            p.drawRect(5, 5, 6, 6);
        }
        break;
    }
    return QIcon(pm);
}

} // namespace

vcl::TImageList* TreeImages()
{
    // Freed with the library, so unloading it leaves nothing behind.
    static vcl::TImageList images(nullptr);
    if (images.Count() == 0) {
        // 0..15: the framework's folder and document images, alternating.
        for (int i = 0; i < kTreeImageOn; ++i)
            images.Add(Draw(i % 2 ? TBox::Document : TBox::Folder));
        images.Add(Draw(TBox::On));
        images.Add(Draw(TBox::Partly));
        images.Add(Draw(TBox::Off));
    }
    return &images;
}

} // namespace Resmodule
