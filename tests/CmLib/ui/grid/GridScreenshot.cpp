// grid_screenshot <picture.png>: a grid over the demo database as a window shows it, saved as
// a picture to compare with the grid's rules: ordered by a title click (with its sign), each
// addressee with the client's city on a second line, alternate row colours, the current row
// highlighted. Run under Xvfb:
//   xvfb-run -a build/tests/grid_screenshot grid.png
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/CmFonts.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "CmLib/ui/grid/DataSetTableModel.h"
#include "platform/db/DataSource.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include <cstdio>

namespace {

struct ColumnLayout {
    const char *field;
    const char *title;
    int width;
    const char *secondLine;
};

// The columns as a window's layout would give them.
constexpr ColumnLayout layout[] = {
    {"ID", "Protocolo", 64, ""},
    {"DESTINATARIO", "Destinatário", 190, "CIDADE"},
    {"NOME", "Cliente", 170, ""},
    {"EMISSAO", "Emissão", 74, ""},
    {"PRAZOLIMITE", "Prazo limite do protocolo", 84, ""},
};

} // namespace

int main(int argc, char **argv)
{
    orv::ui::Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: grid_screenshot <picture.png>\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString databaseName = folder.filePath(QStringLiteral("orv.gdb"));
    if (QProcess::execute(QStringLiteral(ORV_TEST_BIN_DIR "/orv-demodb"), {databaseName}) != 0) {
        std::fprintf(stderr, "the demo database could not be made\n");
        return 1;
    }
    TOrvIBDatabase database;
    database.setDatabaseName(databaseName);
    database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
    TOrvIBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TCmDataSet data;
    data.setDatabase(&database);
    data.setTransaction(&transaction);
    data.setSelectSQL(QStringLiteral("select p.ID, p.DESTINATARIO, c.NOME, c.CIDADE, p.EMISSAO, p.PRAZOLIMITE"
                                     " from protocolodigi p left join cliente c on c.id = p.clienteid order by p.ID"));
    orv::DataSource source;
    source.setDataSet(&data);

    QWidget window;
    window.setFont(orv::ui::defaultFont());
    window.setWindowTitle(QStringLiteral("Protocolos"));
    window.resize(620, 290);
    TCmDBGrid grid(&window);
    grid.setFont(window.font());
    grid.setGeometry(8, 8, 604, 274);
    for (const ColumnLayout &column : layout) {
        TCmColumn *item = grid.Columns()->Add();
        item->SetFieldName(QString::fromLatin1(column.field));
        item->SetTitleCaption(QString::fromUtf8(column.title));
        item->SetWidth(column.width);
        if (*column.secondLine)
            item->SetSecondLine(QString::fromLatin1(column.secondLine));
    }
    grid.SetRowAlternate(true);
    grid.SetActiveOrderBy(true);
    grid.SetDataSource(&source);
    data.open();
    window.show();
    // Ordered by the deadline, latest first: two clicks on its title.
    grid.TitleClick(4);
    grid.TitleClick(4);
    grid.setCurrentIndex(grid.Model()->index(2, 1));
    QCoreApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "the picture could not be saved\n");
        return 1;
    }
    return 0;
}
