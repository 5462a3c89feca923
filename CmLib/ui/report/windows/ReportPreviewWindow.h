#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QDialog>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;

namespace orv {
class SaveDialog;
}

namespace orv::report {

struct PreparedReport;
struct TextDocument;

// The screen preview of a report, shown maximized: a graphic report's pages, prepared once
// and drawn at the zoom chosen, with page turning and the export filters; a text report as
// the text the printer would get. The report outlives the window.
class ReportPreviewWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Zoom { WholePage, PageWidth, FullSize };

    explicit ReportPreviewWindow(const PreparedReport &report, QWidget *parent = nullptr);
    explicit ReportPreviewWindow(const TextDocument &document, QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    int pageIndex() const { return m_page; }
    int pageCount() const;
    // Turns to a page (kept within the report).
    void showPage(int index);
    Zoom zoom() const { return m_zoom; }
    void setZoom(Zoom zoom);

    // "Salvar...": asks for a file and a filter and writes the report through it. False when
    // the user cancelled or the file could not be written (the reason is shown).
    bool saveAs();

    // What the window shows: the page's picture, "Página n de m", a text report's text.
    QImage pageImage() const { return m_image; }
    QString pageLabel() const;
    QString text() const;

    QToolButton *btnPrimeira = nullptr;
    QToolButton *btnAnterior = nullptr;
    QToolButton *btnProxima = nullptr;
    QToolButton *btnUltima = nullptr;
    QToolButton *btnPaginaInteira = nullptr;
    QToolButton *btnLarguraPagina = nullptr;
    QToolButton *btnTamanhoReal = nullptr;
    QToolButton *btnSalvar = nullptr;
    QToolButton *btnFechar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ReportPreviewWindow(const PreparedReport *report, const TextDocument *document, QWidget *parent);
    void createLayout();
    QToolButton *addButton(QWidget *bar, const QString &caption, const QString &tip, int icon);
    void renderPage();
    double dotsPerInch() const;
    void updateControls();

    const PreparedReport *m_report;
    const TextDocument *m_document;
    int m_page = 0;
    Zoom m_zoom = Zoom::WholePage;
    QImage m_image;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageView = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPlainTextEdit *m_textView = nullptr;
    SaveDialog *m_saveDialog = nullptr;
};

} // namespace orv::report
