#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>

namespace orv {
class FolderSync;
}

namespace orv::voda {

// The stamp that authenticates a signature bitmap, and the summary of a sync's signatures.
// A stamped copy has four text lines above the signature: the protocol, the signing date
// and time, and the two halves of the protocol's key (the MD5 of its id). Every signature
// is also tiled into one summary bitmap, four to a row, saved as retorno.bmp and shown.
class SignatureStamp
{
public:
    // Stamps and summary go to the work folder. Drawing text needs the host's GUI
    // application: without one this raises.
    explicit SignatureStamp(QString workFolder);
    ~SignatureStamp();

    // Writes "<id>_autentico.bmp" and tiles the signature; answers the stamped file. Raises,
    // saying why, when the file could not be written whole. The file reaches the disk with
    // the others at makeDurable().
    QString stamp(const QString &signaturePath, int protocolId, const QString &date, const QString &time);
    // Every stamp written so far is on the disk, all made so at once: before the database
    // names them. Raises, saying why, when they are not.
    void makeDurable();

    bool hasSignatures() const { return m_column > 0; }
    // The summary as it is saved: one bit a pixel.
    QImage summary() const;
    // Saves retorno.bmp (replacing one left there) and asks the desktop to show it; raises,
    // saying why, when it could not be written whole. The desktop's answer is waited for a
    // while (never the viewer's end) and `tell` told, before the answer, why it cannot show
    // it, or that it has the picture and has not answered yet; a viewer started says nothing.
    QString saveSummary(const std::function<void(const QString &text)> &tell = {});

    // Line 3 and 4 of a stamp: the key's halves as four groups of four.
    static QString keyHalf(int protocolId, int half);
    // The stamp's line height: the height of "Tg" in its font, plus 2.
    static int lineHeight();

private:
    void tile(const QImage &signature, int protocolId);
    void closeRow();

    QString m_folder;
    std::unique_ptr<orv::FolderSync> m_durable;
    bool m_unsynced = false;
    // The summary is kept as it is saved, so that a signature costs the same at the first
    // row and the thousandth: the rows done as monochrome scan lines, the row being tiled
    // on a small canvas (with the white margin below it) turned monochrome when it is full.
    QSize m_cell;         // the first signature's size lays the tiles out
    QImage m_row;
    QByteArray m_done;
    int m_column = 0;
};

} // namespace orv::voda
