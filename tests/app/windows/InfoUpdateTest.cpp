/*
 * Tests the release notes window: the notes built into the program, the table they fill, the
 * product boxes that filter it and the copying of the shown rows as HTML. Opening the window loads
 * the notes in their built-in order; a click on a box filters the rows and sorts them by date,
 * newest first. The tests read the window through its data set, whose current row also decides
 * what the description memo shows. Moving in the data set therefore changes what later lines see.
 */
#include "app/windows/InfoUpdate.h"
#include "app/windows/ReleaseNotes.h"
#include "tests/app/windows/WindowsFixture.h"

#include "CmLib/core/data/CmMemoryData.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmDBMemo.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "platform/db/Field.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <set>

namespace {

// The product names a note may carry. They are not quite the captions of the boxes: the box "Orv
// Protocolo Zaza" stands for "Orv Protocolo".
const QStringList products{"Castrel", "Orv Fatura", "Orv Dudevovod Ezad", "Orv Protocolo", "Orv Controle Desktop",
                           "Todos"};

class ReleaseNotesWindow : public WindowsTest
{
protected:
    // Reads the current row, so the result depends on where the data set was last moved.
    static QString field(const TfrmInfoUpdate &window, const char *name)
    {
        return window.ATUALIZACAO->fieldByName(QLatin1StringView(name))->asString();
    }

    // The shown rows' titles, in their order.
    static QStringList titles(const TfrmInfoUpdate &window)
    {
        QStringList list;
        for (window.ATUALIZACAO->first(); !window.ATUALIZACAO->eof(); window.ATUALIZACAO->next())
            list << field(window, "TITULO");
        window.ATUALIZACAO->first();
        return list;
    }

    // Counts in the built-in notes and not in the window, which gives the filter tests a number
    // that does not come from the filter itself.
    static int countOf(const char16_t *product)
    {
        int count = 0;
        for (const ReleaseNote &note : BuiltInReleaseNotes())
            count += QString::fromUtf16(note.product) == QString::fromUtf16(product);
        return count;
    }

    static void pressInGrid(TfrmInfoUpdate &window, Qt::KeyboardModifiers modifiers)
    {
        // The shortcut is tested with the grid in focus, as it would be for a user working in the
        // list.
        window.grdAtualizacao->setFocus();
        QTest::keyClick(window.grdAtualizacao, Qt::Key_C, modifiers);
    }
};

TEST_F(ReleaseNotesWindow, TheCarriedNotesFitTheTable)
{
    ASSERT_FALSE(BuiltInReleaseNotes().empty());
    // Holds product and title together: two products may have a note with the same title, but one
    // product may not have it twice.
    std::set<QString> seen;
    for (const ReleaseNote &note : BuiltInReleaseNotes()) {
        const QString title = QString::fromUtf16(note.title);
        EXPECT_TRUE(products.contains(QString::fromUtf16(note.product))) << title.toStdString();
        EXPECT_TRUE(note.kind == ReleaseNote::Melhoria || note.kind == ReleaseNote::Ajuste) << title.toStdString();
        const QDate date(note.year, note.month, note.day);
        // isValid() also catches days that do not exist, such as 31 April.
        EXPECT_TRUE(date.isValid() && note.year >= 2016 && note.year <= 2024) << title.toStdString();
        // Up to 40 characters are accepted for the module and also for the title.
        EXPECT_LE(QString::fromUtf16(note.module).size(), 40) << title.toStdString();
        EXPECT_LE(title.size(), 40) << title.toStdString();
        EXPECT_FALSE(QString::fromUtf16(note.description).isEmpty()) << title.toStdString();
        EXPECT_TRUE(seen.insert(QString::fromUtf16(note.product) + title).second) << "twice: " << title.toStdString();
        if (QString::fromUtf16(note.product) == "Todos") {
            EXPECT_EQ(QString::fromUtf16(note.module), "Todos os módulos");
        }
    }
}

TEST_F(ReleaseNotesWindow, LayoutAndKinds)
{
    const auto window = showWindow<TfrmInfoUpdate>();
    // Compares only the part before the first " - ", as more text may follow it in the caption.
    EXPECT_EQ(window->Caption().section(" - ", 0, 0), "Informações sobre atualizações");
    EXPECT_FALSE(window->btnOK->isVisible());
    EXPECT_EQ(window->btnCancel->text(), "&Fechar");
    QStringList captions;
    for (const TCmCheckBox *box : {window->chkCastrel, window->chkOrvFatura, window->chkOrvDudevovodEzad,
                                   window->chkOrvProtocolo, window->chkOrvControleDesktop, window->chkTodos}) {
        captions << box->text();
        EXPECT_TRUE(box->isChecked());
    }
    EXPECT_EQ(captions, (QStringList{"Castrel", "Orv Fatura", "Orv Dudevovod Ezad", "Orv Protocolo Zaza",
                                     "Orv Controle Desktop", "Todos"}));
    QStringList titles;
    // Titles are trimmed, since spaces around them are only a matter of layout. The sixth column
    // is expected to have none.
    for (int i = 0; i < window->grdAtualizacao->Columns()->Count(); ++i)
        titles << window->grdAtualizacao->Columns()->Items(i)->TitleCaption().trimmed();
    EXPECT_EQ(titles, (QStringList{"Produto", "Data", "Tipo Atualização", "Módulo", "Título", ""}));
    EXPECT_EQ(window->grdAtualizacao->Columns()->Items(1)->Width(), 68);
    EXPECT_EQ(window->grdAtualizacao->Columns()->Items(3)->Width(), 120);

    EXPECT_EQ(TfrmInfoUpdate::KindText(1), "Melhoria");
    EXPECT_EQ(TfrmInfoUpdate::KindText(2), "Ajuste");
    // Codes just below and above the two known kinds give an empty text instead of an error.
    EXPECT_EQ(TfrmInfoUpdate::KindText(0), "");
    EXPECT_EQ(TfrmInfoUpdate::KindText(3), "");

    window->btnCancel->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ReleaseNotesWindow, EveryShowingListsEachNoteOnceInItsOrderUntilABoxSortsThem)
{
    const auto window = showWindow<TfrmInfoUpdate>();
    const auto notes = BuiltInReleaseNotes();
    ASSERT_EQ(window->ATUALIZACAO->recordCount(), int(notes.size()));
    // The first note is current, its row whole at the top of the grid.
    EXPECT_EQ(field(*window, "TITULO"), QString::fromUtf16(notes.front().title));
    // The memo must already show the first note, without any move in the grid.
    EXPECT_EQ(window->memDescricao->toPlainText(), QString::fromUtf16(notes.front().description));
    EXPECT_EQ(field(*window, "TIPO_ATUALIZACAO"), TfrmInfoUpdate::KindText(notes.front().kind));
    // Position 0 means the first row starts at the grid's upper edge, so the grid is not left
    // scrolled after loading.
    EXPECT_EQ(window->grdAtualizacao->rowViewportPosition(0), 0);
    window->ATUALIZACAO->last();
    EXPECT_EQ(field(*window, "TITULO"), QString::fromUtf16(notes.back().title));

    // A second showing must not add the notes to those already there, or the count would double.
    window->close();
    window->show();
    EXPECT_EQ(window->ATUALIZACAO->recordCount(), int(notes.size()));

    // A click on a box sorts them, newest first.
    window->chkCastrel->click();
    // The second click ticks the box again, so the order is tested with all products shown.
    window->chkCastrel->click();
    // Starts with the current row's own date, so the first comparison is with itself; after that a
    // date may repeat but not rise.
    QDateTime last = window->ATUALIZACAO->fieldByName("DATA")->asDateTime();
    for (; !window->ATUALIZACAO->eof(); window->ATUALIZACAO->next()) {
        const QDateTime date = window->ATUALIZACAO->fieldByName("DATA")->asDateTime();
        EXPECT_LE(date, last);
        last = date;
    }
}

TEST_F(ReleaseNotesWindow, TheBoxesShowTheirProductsOnly)
{
    const auto window = showWindow<TfrmInfoUpdate>();
    // Taken while every box is ticked, as the base for the subtraction below.
    const int all = window->ATUALIZACAO->recordCount();

    // Without "Todos" the notes about every product go, though every product's box stays.
    window->chkTodos->click();
    EXPECT_EQ(window->ATUALIZACAO->recordCount(), all - countOf(u"Todos"));

    // The program's own box shows the notes of "Orv Protocolo".
    for (TCmCheckBox *box : {window->chkCastrel, window->chkOrvFatura, window->chkOrvDudevovodEzad,
                             window->chkOrvControleDesktop})
        box->click();
    // With four more boxes off, only the program's own is left.
    EXPECT_EQ(window->ATUALIZACAO->recordCount(), countOf(u"Orv Protocolo"));
    EXPECT_EQ(field(*window, "PRODUTO"), "Orv Protocolo");

    // A note of a product without a box is never shown.
    window->AddEntry("Orv Estoque", "Melhoria", QDate(2024, 1, 1), "Estoque", "Outro produto", "Texto.");
    // The filter is run again by hand, so the count includes its decision about the new row.
    window->ApplyFilter();
    EXPECT_EQ(window->ATUALIZACAO->recordCount(), countOf(u"Orv Protocolo"));

    window->chkOrvProtocolo->click();
    // With no box ticked the list is empty; it does not fall back to showing everything.
    EXPECT_TRUE(window->ATUALIZACAO->isEmpty());
}

TEST_F(ReleaseNotesWindow, CtrlShiftCCopiesTheShownNotesAsHtml)
{
    const auto window = showWindow<TfrmInfoUpdate>();
    // Three known notes replace the built-in ones, so the copied text can be compared as a whole.
    window->ATUALIZACAO->emptyTable();
    window->AddEntry("Orv Protocolo", "Melhoria", QDate(2023, 8, 22), "Opções", "Rubrica no lugar da assinatura",
                     "Aceita a rubrica.");
    window->AddEntry("Castrel", "Ajuste", QDate(2018, 6, 4), "Relatórios", "Quebra de página",
                     "Repetia o último cliente.");
    window->AddEntry("Todos", "Ajuste", QDate(2021, 1, 18), "Todos os módulos", "Exportação para planilha",
                     "Acentos trocados.");
    // Leaves two rows, 22/08/2023 before 18/01/2021. They were added in that order as well, with
    // the removed note of 2018 between them.
    window->chkCastrel->click();   // sorted, newest first, without Castrel's note
    // Leaves the first row on purpose: copying has to walk through all rows, and the check after
    // it shows that the position is restored.
    window->ATUALIZACAO->last();

    // Puts a known text without any "<li>" on the clipboard, so nothing left there from before can
    // affect the next check.
    QApplication::clipboard()->setText("antes");
    pressInGrid(*window, Qt::ControlModifier);   // Ctrl+C alone is no copy of the list
    EXPECT_FALSE(QApplication::clipboard()->text().contains("<li>"));

    pressInGrid(*window, Qt::ControlModifier | Qt::ShiftModifier);
    // One item for each shown note: date, title, kind in parentheses, then the description on a
    // line of its own.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "<li><b>[<small>22/08/2023</small>]<br>Rubrica no lugar da assinatura</b> ( Melhoria )<br>\n"
              "Aceita a rubrica.</li><br>\n"
              "<li><b>[<small>18/01/2021</small>]<br>Exportação para planilha</b> ( Ajuste )<br>\n"
              "Acentos trocados.</li><br>\n");
    EXPECT_EQ(field(*window, "TITULO"), "Exportação para planilha");   // back on the row it was on

    // With Alt held too it copies as well; with every box off, an empty text.
    for (TCmCheckBox *box : {window->chkOrvFatura, window->chkOrvDudevovodEzad, window->chkOrvProtocolo,
                             window->chkOrvControleDesktop, window->chkTodos})
        box->click();
    pressInGrid(*window, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // The earlier copy was still on the clipboard, so an empty text shows that the shortcut did
    // act and replaced it.
    EXPECT_EQ(QApplication::clipboard()->text(), "");
}

TEST_F(ReleaseNotesWindow, TheDescriptionCannotBeEdited)
{
    const auto window = showWindow<TfrmInfoUpdate>();
    const QString description = window->memDescricao->toPlainText();
    window->memDescricao->setFocus();
    QTest::keyClicks(window->memDescricao, "xyz");
    EXPECT_EQ(window->memDescricao->toPlainText(), description);
    // The typing must not even open an edit of the row, which would show as a state other than
    // Browse.
    EXPECT_EQ(window->ATUALIZACAO->state(), orv::DataSetState::Browse);
}

} // namespace
