// Skrivo: turns the signatures of a handheld protocol database into bitmaps.
//   Skrivo <database.pdb> /k String /o <folder>/[rrn9].bmp
// Each record is read as NUL-terminated strings (/k String); its last string holds the
// signature strokes "x,y x,y ...;x,y ..." (one stroke per ";", points on the handheld's
// 160 x 80 signature box). For every record whose strokes hold a point, one monochrome
// bitmap is written, named by the output pattern with [rrnN] replaced by the record's
// position (1 for the first record) in N digits. Paths may separate folders with "\", as
// on Windows. Exit code 0, or 1 when the command line or the database cannot be used.

#include "platform/zaza-desktop/common/HandheldDatabase.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 80;

int fail(const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
    return 1;
}

QString signatureOf(const QByteArray &record)
{
    QByteArray data = record;
    if (data.endsWith('\0'))
        data.chop(1);
    const qsizetype start = data.lastIndexOf('\0') + 1;
    return orv::fromWindows1252(data.mid(start));
}

QList<QPolygon> strokesOf(const QString &text)
{
    QList<QPolygon> strokes;
    for (const QString &stroke : text.split(u';', Qt::SkipEmptyParts)) {
        QPolygon points;
        for (const QString &point : stroke.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList xy = point.split(u',');
            bool okX = false, okY = false;
            const int x = xy.value(0).toInt(&okX), y = xy.value(1).toInt(&okY);
            if (xy.size() == 2 && okX && okY)
                points << QPoint(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
        }
        if (!points.isEmpty())
            strokes << points;
    }
    return strokes;
}

QImage draw(const QList<QPolygon> &strokes)
{
    QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygon &stroke : strokes) {
        if (stroke.size() == 1)
            painter.drawPoint(stroke.first());
        else
            painter.drawPolyline(stroke);
    }
    painter.end();
    return canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}

QString localPath(const QString &path)
{
    return QString(path).replace(u'\\', u'/');
}

QString outputName(QString pattern, int position)
{
    static const QRegularExpression field(QStringLiteral("\\[rrn(\\d+)\\]"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = field.match(pattern);
    if (m.hasMatch())
        pattern.replace(m.capturedStart(), m.capturedLength(),
                        QStringLiteral("%1").arg(position, m.captured(1).toInt(), 10, QLatin1Char('0')));
    return pattern;
}

} // namespace

int main(int argc, char *argv[])
{
    QString database, kind, pattern;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.compare(QStringLiteral("/k"), Qt::CaseInsensitive) == 0 && i + 1 < argc)
            kind = QString::fromLocal8Bit(argv[++i]);
        else if (a.compare(QStringLiteral("/o"), Qt::CaseInsensitive) == 0 && i + 1 < argc)
            pattern = localPath(QString::fromLocal8Bit(argv[++i]));
        else if (database.isEmpty())
            database = localPath(a);
        else
            return fail(QStringLiteral("Parâmetro inválido: ") + a);
    }
    if (database.isEmpty() || pattern.isEmpty())
        return fail(QStringLiteral("Uso: Skrivo <base.pdb> /k String /o <pasta>/[rrn9].bmp"));
    if (kind.compare(QStringLiteral("String"), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("Tipo de campo de assinatura não suportado: ") + kind);

    orv::zaza::HandheldDatabase db;
    QString error;
    if (!db.load(database, &error))
        return fail(QStringLiteral("Não foi possível ler %1: %2").arg(database, error));

    for (qsizetype i = 0; i < db.records.size(); ++i) {
        const QList<QPolygon> strokes = strokesOf(signatureOf(db.records[i].data));
        if (strokes.isEmpty())
            continue;
        const QString file = outputName(pattern, int(i + 1));
        if (!draw(strokes).save(file, "BMP"))
            return fail(QStringLiteral("Não foi possível gravar ") + file);
    }
    return 0;
}
