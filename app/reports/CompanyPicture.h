#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace orv {
class IBDatabase;
class IBTransaction;
}

// The company's background picture, printed behind the item lines of every graphic receipt
// page: the bytes of the chosen file and its extension with the dot (DADOS_EMPRESA row 1,
// BINARIO and BINARIO_EXT; an empty extension is no picture).

// The stored bytes as a picture, through the conversion the extension names; a null picture
// for none. A damaged picture raises.
QImage CompanyPictureImage(QByteArray bytes, const QString &extension);

// The stored picture, read on the transaction, which is then ended (rolled back).
QImage ReadCompanyPicture(orv::IBDatabase *database, orv::IBTransaction *transaction);

// Why a picture file cannot be stored as the company's picture, in the user's words (its
// extension does not fit BINARIO_EXT); empty when it can.
QString CompanyPictureRefusal(const QString &fileName);

// Stores a picture file's bytes and extension as the company row's picture; with no file
// name the row is only made sure of. The transaction is committed, kept open when it was
// active before. A file refused (above) or unreadable raises before the transaction is touched.
void StoreCompanyPicture(orv::IBDatabase *database, orv::IBTransaction *transaction, const QString &fileName);
// Leaves the company row without a picture, committed in the same way.
void ClearCompanyPicture(orv::IBDatabase *database, orv::IBTransaction *transaction);
