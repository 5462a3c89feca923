#pragma once

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/export/OpenDialogPresenter.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TemporaryFolder.h"

#include "tests/CmLib/ui/report/RecordingPresenters.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

// What the print dialogs stand on: a copy of the demo database with the main module
// connected (user 1, "ADMIN", module 10), scripted message boxes and open dialogs.
class DialogsTest : public testing::Test
{
protected:
    DialogsTest()
    {
        orv::MessagePresenter::install(messages);
        orv::OpenDialogPresenter::install(files);
        db.module()->CmSQLGlobals->Usuario = QStringLiteral("ADMIN");
        db.exec({"delete from USUARIO_LOG"});
    }
    ~DialogsTest() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orv::OpenDialogPresenter::install(nullptr);
        orv::MessagePresenter::install(nullptr);
    }

    template <class T>
    std::unique_ptr<T> shownDialog()
    {
        std::unique_ptr<T> dialog(TClsForm::Create<T>(nullptr));
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    // The message boxes shown so far, "caption: text".
    QStringList shown() const
    {
        QStringList texts;
        for (const orv::MessageRequest &request : messages->requests())
            texts << request.caption + QStringLiteral(": ") + request.text;
        return texts;
    }

    QStringList logged()
    {
        return db.texts("select TELA || '|' || LOG || '|' || FORMNAME from USUARIO_LOG order by ID");
    }

    // A stored parameter of the logged user as "VALUE user module".
    QStringList stored(const QString &name)
    {
        return db.texts("select VALOR || ' ' || USUARIO || ' ' || coalesce(MODULO, '') from PARAMETROS where PARAMETRO = '"
                        + name + "'");
    }

    // The receipts of a PDF in printed order, "protocol copy": "5 1ºVIA-CLIENTE".
    static QStringList receipts(const orv::test::PdfProbe &pdf)
    {
        // Read in rows, top to bottom: poppler's own reading order mixes the receipt's columns.
        QStringList rows;
        for (int page = 1; page <= pdf.pageCount(); ++page)
            rows += pdf.rows(page);
        const QString text = rows.join(u'\n');
        static const QRegularExpression number(QStringLiteral("PROTOCOLO Nº: (\\d+)"));
        static const QRegularExpression copy(QStringLiteral("\\dºV[Ii][Aa]-(CLIENTE|ARQUIVO)"));
        QStringList numbers, copies, found;
        for (const QRegularExpressionMatch &m : number.globalMatch(text))
            numbers << m.captured(1);
        for (const QRegularExpressionMatch &m : copy.globalMatch(text))
            copies << m.captured(0);
        for (qsizetype i = 0; i < std::min(numbers.size(), copies.size()); ++i)
            found << numbers[i] + u' ' + copies[i];
        return found;
    }

    DemoDatabase db;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::ScriptedOpenDialogPresenter> files = std::make_shared<orv::ScriptedOpenDialogPresenter>();
    orv::test::TemporaryFolder folder;
};
