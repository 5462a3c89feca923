// The conduit's parts on their own: signature files, work folders, stamps and summary.

#include "conduit/ConduitLog.h"
#include "conduit/SignatureFiles.h"
#include "conduit/SignatureStamp.h"
#include "conduit/WorkFolder.h"

#include "components/pfg/VodaComponent.h"
#include "platform/process/ShellOpener.h"
#include "platform/rtl/Exception.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <functional>

using orv::voda::SignatureFiles;
using orv::voda::SignatureStamp;

namespace {

// A signature as Skrivo draws one: a monochrome bitmap with a stroke through it.
QString signature(const QString &path, int width = 160, int height = 80)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(10, height - 10, width - 10, 10);
    painter.drawLine(10, height - 10, width - 10, height - 10);
    painter.end();
    image.convertToFormat(QImage::Format_Mono).save(path, "BMP");
    return path;
}

bool hasBlack(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

bool sameArea(const QImage &a, const QPoint &at, const QImage &b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((qGray(a.pixel(at.x() + x, at.y() + y)) < 128) != (qGray(b.pixel(x, y)) < 128))
                return false;
    return true;
}

class Recorder : public orv::ShellOpener
{
public:
    bool open(const orv::ShellRequest &r) override
    {
        opened << r.verb + u' ' + r.file;
        return true;
    }
    QStringList opened;
};

} // namespace

TEST(SignatureFiles, PositionsReadFromTheNames)
{
    const struct { const char *name; int position; } cases[] = {
        {"000000002.bmp", 2}, {"7.BMP", 7}, {"12", 12}, {"0003.bmp.bmp", 3},
        {"2_autentico.bmp", -1}, {"retorno.bmp", -1}, {"x1.bmp", -1}, {".bmp", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SignatureFiles::positionOf(QString::fromLatin1(c.name)), c.position) << c.name;

    orv::test::TemporaryFolder folder;
    for (const char *name : {"000000001.bmp", "000000003.bmp", "1_autentico.bmp", "003.pdb"})
        QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    const SignatureFiles files(folder.path());
    EXPECT_EQ(files.count(), 3);   // every bitmap counts, stamped ones too
    EXPECT_EQ(QFileInfo(files.find(3)).fileName(), QStringLiteral("000000003.bmp"));
    EXPECT_TRUE(files.find(2).isEmpty());
}

TEST(WorkFolder, NamedByTheMomentAndNeverShared)
{
    orv::test::TemporaryFolder folder;
    const QString desktop = folder.path() + u'/';
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 7, 3, 45));
    const QString first = orv::voda::claimWorkFolder(desktop, moment);
    const QString second = orv::voda::claimWorkFolder(desktop, moment);
    const QString third = orv::voda::claimWorkFolder(desktop, moment);
    EXPECT_EQ(first, QStringLiteral("conduit/202403/05/090703045"));
    EXPECT_EQ(second, QStringLiteral("conduit/202403/05/090703045_2"));
    EXPECT_EQ(third, QStringLiteral("conduit/202403/05/090703045_3"));
    for (const QString &name : {first, second, third})
        EXPECT_TRUE(QDir(desktop + name).exists()) << name.toStdString();
}

TEST(SignatureStamp, FourLinesAboveTheSignature)
{
    orv::test::TemporaryFolder folder;
    SignatureStamp stamp(folder.path());
    const QString path = stamp.stamp(signature(folder.filePath(QStringLiteral("1.bmp"))), 250,
                                     QStringLiteral("12/03/2024"), QStringLiteral("10:11:12"));
    EXPECT_EQ(path, folder.filePath(QStringLiteral("250_autentico.bmp")));
    const QImage stamped(path);
    const int h = SignatureStamp::lineHeight();
    EXPECT_GT(h, 2);
    EXPECT_EQ(stamped.format(), QImage::Format_Mono);
    EXPECT_EQ(stamped.size(), QSize(160, 80 + 4 * h));
    // Each line holds text at its own height, starting at the left edge; the signature
    // follows below, as it was.
    for (int line = 0; line < 4; ++line) {
        EXPECT_TRUE(hasBlack(stamped, QRect(0, line * h, 160, h))) << line;
        EXPECT_TRUE(hasBlack(stamped, QRect(0, line * h, 8, h))) << line;
    }
    EXPECT_TRUE(sameArea(stamped, QPoint(0, 4 * h), QImage(folder.filePath(QStringLiteral("1.bmp")))));
}

TEST(SignatureStamp, KeysAreTheHalvesOfTheIdsDigest)
{
    // MD5("1") = c4ca4238a0b923820dcc509a6f75849b; MD5("250") = 6c9882bbac1c7093bd25041881277658
    EXPECT_EQ(SignatureStamp::keyHalf(1, 0), QStringLiteral("c4ca-4238-a0b9-2382"));
    EXPECT_EQ(SignatureStamp::keyHalf(1, 1), QStringLiteral("0dcc-509a-6f75-849b"));
    EXPECT_EQ(SignatureStamp::keyHalf(250, 0), QStringLiteral("6c98-82bb-ac1c-7093"));
    EXPECT_EQ(SignatureStamp::keyHalf(250, 1), QStringLiteral("bd25-0418-8127-7658"));
}

TEST(SignatureStamp, SummaryTilesFourToARow)
{
    orv::test::TemporaryFolder folder;
    SignatureStamp stamp(folder.path());
    EXPECT_FALSE(stamp.hasSignatures());
    const QString sig = signature(folder.filePath(QStringLiteral("s.bmp")));
    const QImage original(sig);
    stamp.stamp(sig, 1, QString(), QString());
    EXPECT_EQ(stamp.summary().size(), QSize(696, 124));
    for (int id = 2; id <= 5; ++id)
        stamp.stamp(sig, id, QString(), QString());
    EXPECT_EQ(stamp.summary().size(), QSize(696, 208));
    // The tiles' lower right parts are the signature as it was (the number covers the top
    // left corner); the gaps between them stay white.
    const QRect lower(80, 40, 80, 40);
    const QPoint tiles[] = {{0, 0}, {164, 0}, {328, 0}, {492, 0}, {0, 84}};
    for (const QPoint &t : tiles)
        EXPECT_TRUE(sameArea(stamp.summary(), t + lower.topLeft(), original.copy(lower))) << t.x() << "," << t.y();
    EXPECT_FALSE(hasBlack(stamp.summary(), QRect(160, 0, 4, 80)));
    EXPECT_FALSE(hasBlack(stamp.summary(), QRect(164, 84, 160, 80)));   // no sixth tile

    auto recorder = std::make_shared<Recorder>();
    const auto old = orv::ShellOpener::install(recorder);
    const QString saved = stamp.saveSummary();
    orv::ShellOpener::install(old);
    EXPECT_EQ(saved, folder.filePath(QStringLiteral("retorno.bmp")));
    EXPECT_EQ(QImage(saved).size(), QSize(696, 208));
    EXPECT_EQ(recorder->opened, QStringList{QStringLiteral("open ") + saved});
}

// retorno-reference.bmp was saved by the summary's earlier drawing (a 32-bit canvas grown by
// doubling and turned monochrome when saved): the operator's picture must keep its bytes.
// Nine signatures of their own strokes and numbers of one to six digits: two full rows, one
// begun, and the number drawn over each stroke. The numbers are written in the program's font,
// which the windows' theme sets; the test sets one of its own.
TEST(SignatureStamp, SummarySavedAsTheEarlierDrawingSavedIt)
{
    const QFont programFont = QGuiApplication::font();
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    orv::test::TemporaryFolder folder;
    SignatureStamp stamp(folder.path());
    const int ids[] = {7, 42, 315, 1001, 27182, 314159, 8, 99, 100000};
    for (int i = 0; i < 9; ++i) {
        QImage image(160, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1 + i % 3));
        painter.drawLine(2 + 5 * i, 78 - 3 * i, 158 - 7 * i, 4 + 2 * i);
        painter.drawEllipse(QPoint(20 + 14 * i, 40), 6 + i, 12);
        painter.end();
        const QString path = folder.filePath(QStringLiteral("%1.bmp").arg(i + 1));
        image.convertToFormat(QImage::Format_Mono).save(path, "BMP");
        stamp.stamp(path, ids[i], QStringLiteral("12/03/2024"), QStringLiteral("10:11:12"));
    }
    auto recorder = std::make_shared<Recorder>();
    const auto old = orv::ShellOpener::install(recorder);
    const QString saved = stamp.saveSummary();
    orv::ShellOpener::install(old);
    QGuiApplication::setFont(programFont);

    QFile reference(QStringLiteral(ORV_SOURCE_DIR "/tests/conduit/retorno-reference.bmp"));
    QFile written(saved);
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll() == reference.readAll());
}

// The files a sync leaves for the operator, on a disk that fills as they are written: none is
// left cut short, and the error (the sync's message) says why.
TEST(SyncFiles, AFileThatDoesNotFitOnTheDiskIsNotLeftCutShort)
{
    TpfgVodaComponent component;   // the log's lines go to the HotSync log too
    orv::test::TemporaryFolder folder;
    const QString sig = signature(folder.filePath(QStringLiteral("1.bmp")));
    SignatureStamp stamp(folder.path());
    stamp.stamp(sig, 1, QString(), QString());
    orv::voda::ConduitLog log;
    for (int line = 0; line < 200; ++line)
        log.line(QStringLiteral("Zaza->PC =>Protocolo %1 assinado [ OK ]").arg(line));
    auto recorder = std::make_shared<Recorder>();
    const auto old = orv::ShellOpener::install(recorder);

    const struct
    {
        QString file;
        QString what;
        std::function<void()> write;
    } cases[] = {
        {QStringLiteral("log.txt"), QStringLiteral("o log da sincronização em"),
         [&] { log.save(folder.filePath(QStringLiteral("log.txt"))); }},
        {QStringLiteral("2_autentico.bmp"), QStringLiteral("a assinatura carimbada"),
         [&] { stamp.stamp(sig, 2, QString(), QString()); }},
        {QStringLiteral("retorno.bmp"), QStringLiteral("o resumo das assinaturas"), [&] { stamp.saveSummary(); }},
    };
    for (const auto &c : cases) {
        const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QString error = QStringLiteral("(nenhum)");
        try {
            const orv::test::FileSizeLimit full(100);
            c.write();
        } catch (const orv::Exception &e) {
            error = e.message();
        }
        EXPECT_EQ(error, QStringLiteral("Não foi possível gravar %1 %2: Não há espaço suficiente no disco.")
                             .arg(c.what, folder.filePath(c.file)));
        EXPECT_FALSE(QFile::exists(folder.filePath(c.file))) << c.file.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before) << c.file.toStdString();
    }
    orv::ShellOpener::install(old);
    EXPECT_TRUE(recorder->opened.isEmpty());   // no summary to show
}
