/*
 * Builds the address of a route page from two stored texts and opens it. SetRoute has to come
 * before ShowModal, which builds the address from whatever is stored at that moment.
 */
#include "app/workspace/ViewGoogleMaps.h"

#include "CmLib/core/framework/OrvRun.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "app/main/ZazaProgram.h"

#include <QtCore/QUrl>

TfrmViewGoogleMaps::TfrmViewGoogleMaps(QWidget *owner) : TClsCustomDialog(owner)
{
}

TfrmViewGoogleMaps::~TfrmViewGoogleMaps() = default;

void TfrmViewGoogleMaps::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Rota"));
    btnOK->setVisible(false);
    btnCancel->setText(QStringLiteral("&Fechar"));
    btnCancel->SetCancel(true);
}

void TfrmViewGoogleMaps::BindData()
{
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { close(); });
}

void TfrmViewGoogleMaps::SetRoute(const QString &origin, const QString &destination)
{
    m_origin = origin;
    m_destination = destination;
}

// Only the two texts are encoded, not the separators: "Rua A & B" becomes "Rua%20A%20%26%20B", so
// its "&" cannot begin another parameter. The encoded bytes are plain ASCII, so fromLatin1 loses
// nothing.
QString TfrmViewGoogleMaps::RouteAddress() const
{
    // Addresses hold blanks, commas, "&" and accents: each goes into the address encoded.
    return QStringLiteral("https://") + QString::fromUtf16(ZazaProgram::MakerApplicationServer)
           + QStringLiteral("/mapa.php?partida=") + QString::fromLatin1(QUrl::toPercentEncoding(m_origin))
           + QStringLiteral("&chegada=") + QString::fromLatin1(QUrl::toPercentEncoding(m_destination));
}

TModalResult TfrmViewGoogleMaps::ShowModal()
{
    OrvOpenURL(RouteAddress());
    return TModalResult(0);
}
