#include "conduit/SignatureStamp.h"

#include "CmLib/core/framework/MD5.h"
#include "CmLib/core/framework/OrvException.h"
#include "platform/process/ShellOpener.h"
#include "platform/rtl/FileSaver.h"
#include "platform/rtl/FolderSync.h"

#include <QtCore/QFile>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <cstring>

namespace orv::voda {
namespace {

constexpr int kTilesPerRow = 4;
constexpr int kGap = 4;

QFont stampFont()
{
    QFont font(QStringLiteral("Small Fonts"));
    font.setPointSize(7);
    font.setStyleStrategy(QFont::NoAntialias);   // a monochrome bitmap takes no shades
    return font;
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage monochrome(const QImage &image)
{
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}

// Text with its top at y, as a bitmap canvas writes it (the simple drawText lays out no
// paragraph, which counts at hundreds of stamps).
void writeAt(QPainter &painter, int x, int y, const QString &text)
{
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

enum class Sync { Now, WithTheOthers };

// A bitmap goes to its file whole or not at all: a stamp cut short by a full disk would be
// stored as the protocol's attachment. Raises with what and why.
void saveBitmap(const QImage &image, const QString &path, const QString &what, Sync sync = Sync::Now)
{
    orv::FileSaver file(path);
    if (sync == Sync::WithTheOthers)
        file.leaveSyncToCaller();
    if (!file.open() || !image.save(&file, "BMP") || !file.commit())
        OrvRaise(QStringLiteral("Não foi possível gravar %1 %2: %3").arg(what, path, file.errorString()));
}

} // namespace

SignatureStamp::SignatureStamp(QString workFolder)
    : m_folder(std::move(workFolder))
    , m_durable(std::make_unique<orv::FolderSync>(m_folder))
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        OrvRaise(QStringLiteral("O programa que executa a sincronização não oferece o ambiente gráfico "
                                "necessário para carimbar as assinaturas."));
}

SignatureStamp::~SignatureStamp() = default;

QString SignatureStamp::keyHalf(int protocolId, int half)
{
    const QString key = MD5Print(MD5String(QString::number(protocolId))).toLower();
    QStringList groups;
    for (int g = 0; g < 4; ++g)
        groups << key.mid(half * 16 + g * 4, 4);
    return groups.join(u'-');
}

int SignatureStamp::lineHeight()
{
    // Measured on a bitmap, as the text is drawn on one; the text height of "Tg" is the
    // font's whole height.
    const QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetrics(stampFont(), &device).height() + 2;
}

QString SignatureStamp::stamp(const QString &signaturePath, int protocolId, const QString &date, const QString &time)
{
    const QImage signature(signaturePath);
    if (signature.isNull())
        OrvRaise(QStringLiteral("Não foi possível ler a assinatura %1").arg(signaturePath));
    const int w = signature.width(), h = signature.height(), line = lineHeight();

    QImage stamped = canvas(w, h + 4 * line);
    QPainter painter(&stamped);
    painter.drawImage(QRect(0, 4 * line, w, h), signature);
    painter.setFont(stampFont());
    painter.setPen(Qt::black);
    writeAt(painter, 0, 0, QStringLiteral("Protocolo: ") + QString::number(protocolId));
    writeAt(painter, 0, line, QStringLiteral("Assinatura:") + date + u' ' + time);
    writeAt(painter, 0, 2 * line, QStringLiteral("Chave 1: ") + keyHalf(protocolId, 0));
    writeAt(painter, 0, 3 * line, QStringLiteral("Chave 2: ") + keyHalf(protocolId, 1));
    painter.end();

    const QString path = m_folder + u'/' + QString::number(protocolId) + QStringLiteral("_autentico.bmp");
    // A sync of each stamp on its own would cost the more a stamp the more the folder holds.
    saveBitmap(monochrome(stamped), path, QStringLiteral("a assinatura carimbada"), Sync::WithTheOthers);
    m_unsynced = true;
    tile(signature, protocolId);
    return path;
}

void SignatureStamp::makeDurable()
{
    if (!m_unsynced)
        return;
    if (!m_durable->sync())
        OrvRaise(QStringLiteral("Não foi possível gravar no disco as assinaturas carimbadas em %1: %2")
                     .arg(m_folder, m_durable->errorString()));
    m_unsynced = false;
}

void SignatureStamp::tile(const QImage &signature, int protocolId)
{
    if (m_column == kTilesPerRow)
        closeRow();
    if (m_column == 0) {
        if (m_cell.isEmpty())
            m_cell = signature.size();
        m_row = canvas(kTilesPerRow * m_cell.width() + 56, m_cell.height() + kGap + 40);
    }
    ++m_column;
    QPainter painter(&m_row);
    const int left = (m_column - 1) * (m_cell.width() + kGap);
    painter.drawImage(QRect(QPoint(left, 0), signature.size()), signature);
    painter.setPen(Qt::black);
    writeAt(painter, left, 0, QStringLiteral("No.: ") + QString::number(protocolId));
}

// The full row goes into the summary's scan lines, without the margin below it.
void SignatureStamp::closeRow()
{
    const QImage bits = monochrome(m_row);
    const qsizetype line = bits.bytesPerLine();
    const int height = m_cell.height() + kGap;
    m_done.append(reinterpret_cast<const char *>(bits.constBits()), line * height);
    m_column = 0;
}

QImage SignatureStamp::summary() const
{
    if (m_column == 0)
        return {};
    const QImage open = monochrome(m_row);
    // The finished rows' scan lines are as wide as the open row's.
    const int doneLines = int(m_done.size() / open.bytesPerLine());
    QImage image(open.width(), doneLines + open.height(), QImage::Format_Mono);
    image.setColorTable(open.colorTable());
    const qsizetype line = image.bytesPerLine();
    std::memcpy(image.bits(), m_done.constData(), m_done.size());
    std::memcpy(image.bits() + m_done.size(), open.constBits(), line * open.height());
    return image;
}

QString SignatureStamp::saveSummary(const std::function<void(const QString &text)> &tell)
{
    const QString path = m_folder + QStringLiteral("/retorno.bmp");
    QFile::remove(path);
    saveBitmap(summary(), path, QStringLiteral("o resumo das assinaturas"));
    // Said in the sync's log, so the HotSync waits a while for the desktop's answer; what
    // xdg-open itself said stays off the host's terminal.
    if (QFile::exists(path)) {
        const auto say = [tell](const QString &text) {
            if (tell)
                tell(text);
        };
        orv::ShellRequest request{QStringLiteral("open"), path, QString()};
        request.failed = [say, path](const orv::ToolFailure &failure) {
            say(QStringLiteral("Não foi possível exibir o resumo das assinaturas %1: %2").arg(path, failure.reason));
        };
        request.reportBeforeAnswer = true;
        request.unanswered = [say, path] {
            say(QStringLiteral("O resumo das assinaturas foi entregue à área de trabalho para ser exibido "
                               "(sem resposta até agora); o arquivo está em %1")
                    .arg(path));
        };
        orv::ShellOpener::current()->open(request);
    }
    return path;
}

} // namespace orv::voda
