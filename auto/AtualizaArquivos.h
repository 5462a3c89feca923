#pragma once

#include "auto/UpdaterView.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class QListWidget;
class TCmButton;

// The log window of an install pass ("Atualizando arquivos"): one line per program, with
// the hint icon for a success and the error icon for a failure. "Ok" closes it once the pass
// has ended; closing frees it.
class TfrmAtualizaArquivos : public QWidget, public UpdateLog
{
    Q_OBJECT

public:
    explicit TfrmAtualizaArquivos(QWidget *owner = nullptr);

    void addLine(const QString &text, bool success) override;
    void setFinished() override { FFinished = true; }

    QListWidget *ListBox = nullptr;
    TCmButton *btnOk = nullptr;
    QPixmap imgHint;    // 16 × 16
    QPixmap imgError;   // 17 × 17

private:
    void CreateLayout();
    void btnOkClick();

    bool FFinished = false;
};
