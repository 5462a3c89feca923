/*
 * Draws the program's SVG resources into pixmaps of fixed size.
 */
#include "app/windows/ZazaPictures.h"

#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

namespace {

QPixmap render(const QString &resource, const QSize &size)
{
    QPixmap picture(size);
    // A new QPixmap starts with undefined contents; without this, the parts the drawing leaves
    // uncovered would show garbage.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

} // namespace

QPixmap ZazaPictures::ProgramPicture()
{
    return render(QStringLiteral(":/zaza/protocolo-zaza.svg"), QSize(450, 310));
}

QPixmap ZazaPictures::DefinirEntrega(bool lit)
{
    return render(lit ? QStringLiteral(":/zaza/definir-entrega-aceso.svg")
                      : QStringLiteral(":/zaza/definir-entrega-apagado.svg"),
                  QSize(48, 48));
}
