/*
 * Builds the updater's window in code and carries out what the Updater asks of it. Button clicks
 * go to the Updater, which acts on the window through the UpdaterView methods: they fill the table
 * behind the grid, switch between list and memo, and change the buttons. The grid reads its texts
 * from DOWNLOAD but its progress straight from the Updater's programs, matched by position, so the
 * table must keep the order of the program list.
 */
#include "auto/MainForm.h"

#include "auto/AtualizaArquivos.h"
#include "auto/DownloadGrid.h"
#include "auto/ScreenCentre.h"
#include "auto/Updater.h"

#include "CmLib/core/data/CmMemoryData.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "platform/db/Field.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

TCmPanel *whitePanel(QWidget *parent)
{
    auto *panel = new TCmPanel(parent);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    return panel;
}

// pointDelta is added to the label's own size, so a 9-point default gives 13 for the title's 4.
// The default has to be set in points: pointSize() is -1 for a font set in pixels.
TCmLabel *label(const QString &text, QWidget *parent, int pointDelta = 0, bool bold = false)
{
    auto *l = new TCmLabel(parent);
    l->SetCaption(text);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + pointDelta);
    f.setBold(bold);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

} // namespace

TFormMain::TFormMain(const QString &folder, const QStringList &arguments, QWidget *parent)
    : QWidget(parent)
{
    CreateDownloadTable();
    CreateLayout();
    // Comes after the table and the layout, because the Updater gets this form as its view and the
    // view's methods use them. m_updater is set before Start, so the form can already reach it
    // while Start runs.
    m_updater = new Updater(folder, *this, this);
    m_updater->Start(arguments);
}

// Nothing to delete by hand: the Updater, the table, its source and the widgets have this form as
// their Qt parent or ancestor.
TFormMain::~TFormMain() = default;

bool TFormMain::startsHidden() const
{
    return m_updater->startsHidden();
}

void TFormMain::CreateDownloadTable()
{
    DOWNLOAD = new TCmMemoryData(this);
    DOWNLOAD->setObjectName(QStringLiteral("DOWNLOAD"));
    // DownloadGrid looks up ModuleName, Version and Executable by these names; renaming one means
    // changing its PanelLines too.
    DOWNLOAD->addField(QStringLiteral("ModuleName"), orv::FieldType::String, 50);
    DOWNLOAD->addField(QStringLiteral("Version"), orv::FieldType::String, 24);
    DOWNLOAD->addField(QStringLiteral("Url"), orv::FieldType::String, 255);
    DOWNLOAD->addField(QStringLiteral("Executable"), orv::FieldType::String, 20);
    DOWNLOAD->addField(QStringLiteral("Progress"), orv::FieldType::Integer);
    dsDOWNLOAD = new TCmDataSource(this);
    dsDOWNLOAD->setObjectName(QStringLiteral("dsDOWNLOAD"));
    dsDOWNLOAD->setDataSet(DOWNLOAD);
}

void TFormMain::CreateLayout()
{
    setWindowTitle(QStringLiteral("Sistema de Atualização Automática"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The white header.
    TCmPanel *header = whitePanel(this);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(16, 10, 16, 10);
    headerLayout->addWidget(label(QStringLiteral("Download de atualizações"), header, 4, true));
    headerLayout->addWidget(label(QStringLiteral("Verifique sempre se seu sistema está atualizado com a última versão."), header));
    headerLayout->addWidget(label(QStringLiteral("Desenvolvido por Orv Solutions"), header, -1));
    root->addWidget(header);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(12);
    root->addLayout(body);

    // The check, and the list or the memo.
    auto *work = new QVBoxLayout;
    BtnChecar = new TCmButton(this);
    BtnChecar->setText(QStringLiteral("Checar por atualização na internet"));
    work->addWidget(BtnChecar);
    // The label with the grid, or in their place the memo.
    m_listOrMemo = new QStackedWidget(this);
    auto *listPage = new QWidget(m_listOrMemo);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    lblLista = label(QStringLiteral("Lista sistemas para download"), listPage, 0, true);
    listLayout->addWidget(lblLista);
    grdDownload = new DownloadGrid(listPage);
    grdDownload->setDataSource(dsDOWNLOAD);
    // Runs on painting only, after the constructor has set m_updater. A row beyond the Updater's
    // list shows 0 instead of reading past its end.
    grdDownload->setProgress([this](int row) {
        const auto &programs = m_updater->programs();
        return row < static_cast<int>(programs.size()) ? programs[row]->Progress : 0;
    });
    listLayout->addWidget(grdDownload);
    mmoAtualizado = new TCmMemo(m_listOrMemo);
    mmoAtualizado->setReadOnly(true);   // empty until a check tells
    // The order fixes the indexes that showUpdateList uses: 0 for the list, 1 for the memo.
    m_listOrMemo->addWidget(listPage);
    m_listOrMemo->addWidget(mmoAtualizado);
    m_listOrMemo->setCurrentWidget(mmoAtualizado);
    work->addWidget(m_listOrMemo);
    work->addStretch();
    body->addLayout(work);

    // The steps on the side, and the button under them.
    auto *side = new QVBoxLayout;
    TCmPanel *steps = whitePanel(this);
    steps->setFixedWidth(190);
    auto *stepsLayout = new QVBoxLayout(steps);
    stepsLayout->addWidget(label(QStringLiteral("SIGA OS PASSOS"), steps, 1, true));
    stepsLayout->addWidget(label(QStringLiteral("Clique no botão checar por atualização na internet para carregar a lista de "
                                                "novas atualizações"), steps));
    stepsLayout->addWidget(label(QStringLiteral("Caso aparecer alguma atualização na lista, clique no botão Download agora"),
                                 steps));
    stepsLayout->addStretch();
    side->addWidget(steps, 1);
    btnUpdate = new TCmButton(this);
    btnUpdate->setText(QStringLiteral("Fechar"));
    side->addWidget(btnUpdate);
    body->addLayout(side);


    connect(BtnChecar, &TCmButton::clicked, this, [this] { m_updater->BtnChecarClick(); });
    connect(btnUpdate, &TCmButton::clicked, this, [this] { m_updater->BtnUpdateClick(); });
    // Done last, since the size hint counts only what the layouts hold by now.
    setFixedSize(sizeHint());   // not resizable
}

void TFormMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the window again, after hiding or minimising, brings another show event; centring
    // and WindowShown belong to the first alone.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnScreen(this);
    // Once the window is on screen, as its show handler runs after it appears.
    QTimer::singleShot(0, m_updater, &Updater::WindowShown);
}

void TFormMain::showUpdateList(const ProgramList &programs)
{
    DOWNLOAD->close();
    DOWNLOAD->open();
    // Row i has to be program i: showProgress and the grid's progress callback both go by the
    // index.
    for (const auto &p : programs) {
        DOWNLOAD->append();
        DOWNLOAD->fieldByName(QStringLiteral("Executable"))->setAsString(p->Executable);
        DOWNLOAD->fieldByName(QStringLiteral("ModuleName"))->setAsString(p->ModuleName);
        DOWNLOAD->fieldByName(QStringLiteral("Url"))->setAsString(p->Url);
        DOWNLOAD->fieldByName(QStringLiteral("Version"))->setAsString(p->Version);
        DOWNLOAD->post();
    }
    // The appends leave the last record current; going back makes the first panel the selected
    // one.
    DOWNLOAD->first();
    const bool any = !programs.empty();
    if (!any)
        mmoAtualizado->setPlainText(QStringLiteral("Seu sistema está atualizado."));
    m_listOrMemo->setCurrentIndex(any ? 0 : 1);
    // The number of rows may have changed, so the scroll range must be set anew, not only the
    // panels redrawn.
    grdDownload->refresh();
}

void TFormMain::showCheckFailed()
{
    mmoAtualizado->setPlainText(QStringLiteral("Não foi possível verificar se há atualizações."));
    m_listOrMemo->setCurrentWidget(mmoAtualizado);
}

void TFormMain::showProgress(int index)
{
    grdDownload->repaintRow(index);
}

void TFormMain::setUpdateCaption(const QString &caption)
{
    btnUpdate->setText(caption);
}

void TFormMain::setCheckEnabled(bool enabled)
{
    BtnChecar->setEnabled(enabled);
}

void TFormMain::showMainWindow()
{
    show();
}

void TFormMain::closeMainWindow()
{
    close();
    // A hidden window's close does not end the program.
    QApplication::quit();
}

UpdateLog &TFormMain::openLog()
{
    // The form owns the window as its Qt parent. A second call aims m_log at a new window, and the
    // earlier one gets no more lines.
    m_log.window = new TfrmAtualizaArquivos(this);
    m_log.window->show();
    centreOnScreen(m_log.window);
    return m_log;
}

void TFormMain::LogWindow::addLine(const QString &text, bool success)
{
    // The QPointer turns null when the window is destroyed, so later lines are dropped and the
    // caller need not know.
    if (window)
        window->addLine(text, success);
}

void TFormMain::LogWindow::setFinished()
{
    if (window)
        window->setFinished();
}
