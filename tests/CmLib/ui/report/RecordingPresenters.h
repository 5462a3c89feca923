/*
 * Registers itself with the report library as the preview, the printer chooser or the raw sink
 * when constructed, and sets null again when destroyed, so a test only keeps the object alive
 * while the print runs and reads its public members afterwards. The destructors clear the
 * registration and do not bring back an earlier one, so the lifetimes of two objects of one class
 * must not overlap.
 */
#pragma once

#include "CmLib/ui/report/PreparedReport.h"
#include "CmLib/ui/report/PreviewPresenter.h"
#include "CmLib/ui/report/PrinterChooser.h"
#include "CmLib/ui/report/RawPrintSink.h"
#include "CmLib/ui/report/TextDocument.h"

#include <QtPrintSupport/QPrinter>

// Stand-ins for the windows a print reaches, each keeping what it was given.

class RecordingPreview : public orv::report::PreviewPresenter
{
public:
    RecordingPreview() { orv::report::setPreviewPresenter(this); }
    ~RecordingPreview() override { orv::report::setPreviewPresenter(nullptr); }
    void showGraphic(const orv::report::PreparedReport &report) override { graphic.push_back(report); }
    void showText(const orv::report::TextDocument &document) override { text.push_back(document); }

    std::vector<orv::report::PreparedReport> graphic;
    std::vector<orv::report::TextDocument> text;
};

// The print dialog: cancels, or chooses a "printer" that writes a PDF file.
class ScriptedPrinterChooser : public orv::report::PrinterChooser
{
public:
    explicit ScriptedPrinterChooser(QString pdfFile = {}) : m_file(std::move(pdfFile))
    {
        orv::report::setPrinterChooser(this);
    }
    ~ScriptedPrinterChooser() override { orv::report::setPrinterChooser(nullptr); }
    bool choose(QPrinter &printer) override
    {
        ++asked;
        // An empty name plays the user cancelling: the call is counted, but the printer stays
        // untouched.
        if (m_file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_file);
        return true;
    }
    int asked = 0;

private:
    QString m_file;
};

class RecordingSink : public orv::report::RawPrintSink
{
public:
    RecordingSink() { orv::report::setRawPrintSink(this); }
    ~RecordingSink() override { orv::report::setRawPrintSink(nullptr); }
    bool send(const QByteArray &data, const QString &title, QString *error) override
    {
        jobs << data;
        titles << title;
        // The job is already in the lists here, so a refused job is recorded too.
        if (!failWith.isEmpty() && error)
            *error = failWith;
        return failWith.isEmpty();
    }
    QList<QByteArray> jobs;
    QStringList titles;
    QString failWith;
};
