/*
 * Previews either a prepared graphic report or a text document, and which of m_report and
 * m_document is set decides the controls built and the branch each method takes. For a graphic
 * report, page and zoom changes update m_page or m_zoom, redraw the page into m_image and then
 * refresh the bar. Resizing redraws too, as long as the zoom depends on the window. A text
 * document is loaded once into a read-only view and has no paging or zoom. The window keeps only
 * pointers to its source, and saving reads that source again rather than what is on screen.
 */
#include "CmLib/ui/report/windows/ReportPreviewWindow.h"

#include "CmLib/core/framework/DialogFolder.h"
#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/ui/common/TitleBarHints.h"
#include "CmLib/ui/export/SaveDialog.h"
#include "CmLib/ui/report/PagePainter.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "CmLib/ui/report/ReportUnits.h"
#include "CmLib/ui/report/TextDocument.h"
#include "CmLib/ui/report/windows/PreviewExport.h"
#include "platform/rtl/SaveFile.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace orv::report {

namespace {

constexpr int pageMargin = 12;   // pixels of grey around the page

} // namespace

ReportPreviewWindow::ReportPreviewWindow(const PreparedReport &report, QWidget *parent)
    : ReportPreviewWindow(&report, nullptr, parent)
{
}

ReportPreviewWindow::ReportPreviewWindow(const TextDocument &document, QWidget *parent)
    : ReportPreviewWindow(nullptr, &document, parent)
{
}

ReportPreviewWindow::ReportPreviewWindow(const PreparedReport *report, const TextDocument *document, QWidget *parent)
    : QDialog(parent)
    , m_report(report)
    , m_document(document)
{
    // The public constructors pass exactly one non-null pointer, so a missing report means there
    // is a document.
    const QString title = report ? report->title : document->title;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização") : QStringLiteral("Visualização - ") + title);
    orv::ui::setTitleBarHints(this, bsSizeable, {biSystemMenu, biMinimize, biMaximize});
    m_saveDialog = new SaveDialog(this);
    m_saveDialog->SetTitle(QStringLiteral("Salvar relatório"));
    m_saveDialog->SetFilter(report ? graphicExportFilter() : textExportFilter());
    m_saveDialog->SetOverwritePrompt(true);
    createLayout();
    // Must follow createLayout: drawing measures m_scroll and writes to m_pageView, which are null
    // until then.
    if (m_report)
        renderPage();
    updateControls();
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

void ReportPreviewWindow::createLayout()
{
    // The window is still hidden, so Qt holds the resize event back until it is shown. By then the
    // page view that resizeEvent draws into exists.
    resize(900, 700);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlFerramentas"));
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(4, 3, 4, 3);
    buttons->setSpacing(2);
    layout->addWidget(bar);

    if (m_report) {
        btnPaginaInteira = addButton(bar, QStringLiteral("Página inteira"), QStringLiteral("Mostra a página inteira"), -1);
        btnLarguraPagina = addButton(bar, QStringLiteral("Largura da página"), QStringLiteral("Ajusta a página à largura da janela"), -1);
        btnTamanhoReal = addButton(bar, QStringLiteral("100%"), QStringLiteral("Mostra a página no tamanho real"), -1);
        // A click toggles a checkable button by itself, so clicking the active zoom would release
        // it. setZoom ends in updateControls, which sets the three marks from m_zoom again.
        for (QToolButton *zoomButton : {btnPaginaInteira, btnLarguraPagina, btnTamanhoReal})
            zoomButton->setCheckable(true);
        buttons->addSpacing(12);
        btnPrimeira = addButton(bar, QString(), QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
        btnAnterior = addButton(bar, QString(), QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
        m_pageLabel = new QLabel(bar);
        m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
        m_pageLabel->setAlignment(Qt::AlignCenter);
        m_pageLabel->setMinimumWidth(110);
        buttons->addWidget(m_pageLabel);
        btnProxima = addButton(bar, QString(), QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
        btnUltima = addButton(bar, QString(), QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
        buttons->addSpacing(12);
    }
    btnSalvar = addButton(bar, QStringLiteral("Salvar..."), QStringLiteral("Salva o relatório em um arquivo"),
                          QStyle::SP_DialogSaveButton);
    buttons->addStretch(1);
    btnFechar = addButton(bar, QStringLiteral("Fechar"), QStringLiteral("Fecha a visualização"), QStyle::SP_DialogCloseButton);

    if (m_report) {
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("sbPagina"));
        m_scroll->setAlignment(Qt::AlignCenter);
        m_scroll->setBackgroundRole(QPalette::Dark);
        m_pageView = new QLabel;
        m_pageView->setObjectName(QStringLiteral("imgPagina"));
        m_pageView->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
        // The scroll area takes ownership of the label, which is why it was created without a
        // parent.
        m_scroll->setWidget(m_pageView);
        layout->addWidget(m_scroll, 1);
        connect(btnPaginaInteira, &QToolButton::clicked, this, [this] { setZoom(Zoom::WholePage); });
        connect(btnLarguraPagina, &QToolButton::clicked, this, [this] { setZoom(Zoom::PageWidth); });
        connect(btnTamanhoReal, &QToolButton::clicked, this, [this] { setZoom(Zoom::FullSize); });
        connect(btnPrimeira, &QToolButton::clicked, this, [this] { showPage(0); });
        connect(btnAnterior, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
        connect(btnProxima, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
        connect(btnUltima, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    } else {
        m_textView = new QPlainTextEdit(this);
        m_textView->setObjectName(QStringLiteral("memTexto"));
        m_textView->setReadOnly(true);
        // Lines keep their length and scroll sideways, so columns lined up with spaces in the
        // fixed font stay aligned.
        m_textView->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont fixed(QStringLiteral("Courier New"), 9);
        fixed.setStyleHint(QFont::Monospace);
        m_textView->setFont(fixed);
        m_textView->setPlainText(m_document->plainText());
        layout->addWidget(m_textView, 1);
    }
    connect(btnSalvar, &QToolButton::clicked, this, [this] { saveAs(); });
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::accept);
}

QToolButton *ReportPreviewWindow::addButton(QWidget *bar, const QString &caption, const QString &tip, int icon)
{
    auto *button = new QToolButton(bar);
    button->setText(caption);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // Keeps a click on the bar from taking the keyboard focus away from the page or the text.
    button->setFocusPolicy(Qt::NoFocus);
    // A negative icon leaves a text-only button. With an icon, an empty caption gives the icon
    // alone, otherwise the caption stands beside it.
    if (icon >= 0) {
        button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    bar->layout()->addWidget(button);
    return button;
}

int ReportPreviewWindow::pageCount() const
{
    return m_report ? m_report->pageCount() : m_document->pageCount();
}

void ReportPreviewWindow::showPage(int index)
{
    // Without pages the range below would have no valid index.
    if (!m_report || m_report->pages.empty())
        return;
    // Lets callers step without checking the ends: from the first page m_page - 1 is -1 and
    // becomes 0, and with 5 pages an index of 5 becomes 4.
    index = std::clamp(index, 0, pageCount() - 1);
    // The page is already drawn, so turning past either end costs no redraw.
    if (index == m_page && !m_image.isNull())
        return;
    m_page = index;
    renderPage();
    updateControls();
}

void ReportPreviewWindow::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    if (m_report)
        renderPage();
    updateControls();
}

// Turns the zoom into a drawing resolution by dividing the pixels available by the page's size in
// inches. An A4 page is about 8.27 by 11.69 inches, so in a room of 1000 by 700 pixels the whole
// page gets the smaller of 120.9 and 59.9, about 59.9 dpi. The floor of 10 keeps the result
// positive when the window is smaller than the margins.
double ReportPreviewWindow::dotsPerInch() const
{
    const double screenDpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    if (m_zoom == Zoom::FullSize)
        return screenDpi;
    // maximumViewportSize is the area without scroll bars, so the result doesn't depend on whether
    // they are showing at the moment. The grey margin is taken off on both sides.
    const QSize room = m_scroll->maximumViewportSize() - QSize(2 * pageMargin, 2 * pageMargin);
    const double inchesWide = m_report->pageSize.width() / millimetresPerInch;
    // A page as wide as the window is taller than it: room for the vertical scroll bar.
    if (m_zoom == Zoom::PageWidth)
        return std::max(10.0, (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / inchesWide);
    const double inchesHigh = m_report->pageSize.height() / millimetresPerInch;
    return std::max(10.0, std::min(room.width() / inchesWide, room.height() / inchesHigh));
}

void ReportPreviewWindow::renderPage()
{
    if (m_report->pages.empty()) {
        m_image = QImage();
        m_pageView->clear();
        return;
    }
    // The qualified name is needed because the member of the same name hides the free function
    // that paints the page.
    m_image = orv::report::renderPage(*m_report, m_page, dotsPerInch());
    m_pageView->setPixmap(QPixmap::fromImage(m_image));
    // The scroll area doesn't resize its widget, so the label has to take the new picture's size
    // itself for the scroll ranges to fit.
    m_pageView->adjustSize();
}

void ReportPreviewWindow::updateControls()
{
    // A text document has none of these controls, and their pointers are null.
    if (!m_report)
        return;
    m_pageLabel->setText(pageLabel());
    btnPrimeira->setEnabled(m_page > 0);
    btnAnterior->setEnabled(m_page > 0);
    // m_page counts from 0: on the last of 3 pages 2 + 1 < 3 is false. With no pages 1 < 0 is
    // false as well, so all four paging buttons are off.
    btnProxima->setEnabled(m_page + 1 < pageCount());
    btnUltima->setEnabled(m_page + 1 < pageCount());
    btnPaginaInteira->setChecked(m_zoom == Zoom::WholePage);
    btnLarguraPagina->setChecked(m_zoom == Zoom::PageWidth);
    btnTamanhoReal->setChecked(m_zoom == Zoom::FullSize);
}

QString ReportPreviewWindow::pageLabel() const
{
    if (pageCount() == 0)
        return QStringLiteral("Nenhuma página");
    return QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(pageCount());
}

QString ReportPreviewWindow::text() const
{
    return m_textView ? m_textView->toPlainText() : QString();
}

bool ReportPreviewWindow::saveAs()
{
    if (!m_saveDialog->Execute())
        return false;
    const QString fileName = m_saveDialog->FileName();
    // The filter picked in the dialog decides the format of a graphic report, while a text
    // document is written the same way whatever the filter.
    const QByteArray bytes = m_report ? graphicExportBytes(*m_report, m_saveDialog->FilterIndex())
                                      : textExportBytes(*m_document);
    QString reason;
    if (orv::saveFile(fileName, bytes, &reason)) {
        // The folder is remembered only after a successful write, so a failed one doesn't change
        // it.
        orv::rememberDialogFolder(fileName);
        return true;
    }
    OrvMessage(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, reason), TOrvDlgType::dtError,
               {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    return false;
}

void ReportPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (m_report) {
        switch (event->key()) {
        case Qt::Key_PageDown:
            showPage(m_page + 1);
            return;
        case Qt::Key_PageUp:
            showPage(m_page - 1);
            return;
        case Qt::Key_Home:
            // Home and End turn pages only with Ctrl. Without it they leave the switch and go to
            // the dialog's own handling.
            if (event->modifiers() & Qt::ControlModifier) {
                showPage(0);
                return;
            }
            break;
        case Qt::Key_End:
            if (event->modifiers() & Qt::ControlModifier) {
                showPage(pageCount() - 1);
                return;
            }
            break;
        default:
            break;
        }
    }
    // Keys not used here must reach QDialog, which among others closes the window on Escape.
    QDialog::keyPressEvent(event);
}

void ReportPreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The 100% zoom depends on the screen alone, so its picture stays valid at any window size.
    if (m_report && m_zoom != Zoom::FullSize)
        renderPage();
}

} // namespace orv::report
