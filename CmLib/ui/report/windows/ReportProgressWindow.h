#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;

namespace orv::report {

// The small window a print with progress shows while its pages go to the printer:
// "Imprimindo página n de m" over a bar.
class ReportProgressWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReportProgressWindow(const QString &title, int pageTotal, QWidget *parent = nullptr);
    ~ReportProgressWindow() override;

    // Shows the page done and paints at once (the print keeps the event loop busy).
    void setProgress(int done, int total);
    QString progressText() const;
    int percent() const;

private:
    QLabel *m_label;
    QProgressBar *m_bar;
};

} // namespace orv::report
