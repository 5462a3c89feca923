#include "app/reports/CompanyPicture.h"

#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvImageStream.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// The company row is row 1; it is made when the table has none.
const QString storePicture = QStringLiteral(
    "update or insert into DADOS_EMPRESA (ID, BINARIO, BINARIO_EXT) values (1, :BINARIO, :BINARIO_EXT) matching (ID)");
const QString ensureRow = QStringLiteral("update or insert into DADOS_EMPRESA (ID) values (1) matching (ID)");
// BINARIO_EXT is VARCHAR(5), dot included, in the database's 8-bit text.
constexpr qsizetype kExtensionWidth = 5;

// A write on the transaction: started when it is not, committed keeping it open when it was.
// One that fails is undone before the failure goes on, so that nothing of it is left pending
// (nor keeps the other programs' writes waiting) while the user reads about it.
class PictureWrite
{
public:
    PictureWrite(orv::IBDatabase *database, orv::IBTransaction *transaction)
        : m_transaction(transaction)
        , m_wasActive(transaction->active())
    {
        if (!m_wasActive)
            m_transaction->startTransaction();
        statement.setDatabase(database);
        statement.setTransaction(transaction);
    }
    ~PictureWrite()
    {
        if (m_done || !m_transaction->active())
            return;
        try {
            statement.close();
            if (m_wasActive)
                m_transaction->rollbackRetaining();
            else
                m_transaction->rollback();
        } catch (const std::exception &) {
            // The failure that brought us here is the one to tell.
        }
    }
    PictureWrite(const PictureWrite &) = delete;
    PictureWrite &operator=(const PictureWrite &) = delete;

    void commit()
    {
        statement.close();
        if (m_wasActive)
            m_transaction->commitRetaining();
        else
            m_transaction->commit();
        m_done = true;
    }

    orv::IBSQL statement;

private:
    orv::IBTransaction *m_transaction;
    bool m_wasActive;
    bool m_done = false;
};

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EOrvException(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(fileName, file.errorString()));
    return file.readAll();
}

// The file name's extension with its dot, as stored; empty for none.
QString pictureExtension(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

} // namespace

QImage CompanyPictureImage(QByteArray bytes, const QString &extension)
{
    if (extension.isEmpty() || bytes.isEmpty())
        return {};
    OrvImageStreamToBitmap(bytes, extension);
    return QImage::fromData(bytes);
}

QImage ReadCompanyPicture(orv::IBDatabase *database, orv::IBTransaction *transaction)
{
    if (!transaction->active())
        transaction->startTransaction();
    QImage picture;
    try {
        orv::IBSQL query;
        query.setDatabase(database);
        query.setTransaction(transaction);
        query.setSql(QStringLiteral("select BINARIO, BINARIO_EXT from DADOS_EMPRESA where ID = 1"));
        query.execQuery();
        if (!query.eof())
            picture = CompanyPictureImage(query.value(0).toByteArray(), query.value(1).toString());
        query.close();
    } catch (...) {
        transaction->rollback();
        throw;
    }
    transaction->rollback();
    return picture;
}

QString CompanyPictureRefusal(const QString &fileName)
{
    if (orv::toWindows1252(pictureExtension(fileName)).size() <= kExtensionWidth)
        return {};
    return QStringLiteral("A extensão do arquivo \"%1\" é longa demais: são aceitas extensões de até %2 "
                          "caracteres depois do ponto, como \".jpeg\".")
        .arg(QFileInfo(fileName).fileName())
        .arg(kExtensionWidth - 1);
}

void StoreCompanyPicture(orv::IBDatabase *database, orv::IBTransaction *transaction, const QString &fileName)
{
    QByteArray bytes;
    if (!fileName.isEmpty()) {
        if (const QString refusal = CompanyPictureRefusal(fileName); !refusal.isEmpty())
            throw EOrvException(refusal);
        bytes = fileBytes(fileName);
    }
    PictureWrite write(database, transaction);
    if (fileName.isEmpty()) {
        write.statement.setSql(ensureRow);
    } else {
        write.statement.setSql(storePicture);
        write.statement.setParam(QStringLiteral("BINARIO"), bytes);
        write.statement.setParam(QStringLiteral("BINARIO_EXT"), pictureExtension(fileName));
    }
    write.statement.execQuery();
    write.commit();
}

void ClearCompanyPicture(orv::IBDatabase *database, orv::IBTransaction *transaction)
{
    PictureWrite write(database, transaction);
    write.statement.setSql(storePicture);
    write.statement.setParam(QStringLiteral("BINARIO"), QVariant());
    write.statement.setParam(QStringLiteral("BINARIO_EXT"), QString());
    write.statement.execQuery();
    write.commit();
}
