#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

// The route page's launcher: given an origin and a destination address, "showing" it opens
// the maker's route page in the browser and returns at once, with no window of its own.
class TfrmViewGoogleMaps : public TClsCustomDialog
{
    Q_OBJECT

public:
    explicit TfrmViewGoogleMaps(QWidget *owner = nullptr);
    ~TfrmViewGoogleMaps() override;

    void SetRoute(const QString &origin, const QString &destination);
    // The page's address; both texts percent-encoded.
    QString RouteAddress() const;

    // Opens the page; answers 0 without showing the window.
    TModalResult ShowModal();

protected:
    void CreateLayout() override;
    void BindData() override;

private:
    QString m_origin;
    QString m_destination;
};
