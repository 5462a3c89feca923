#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace orv {

// The save dialog a window places as a component: title, filters in the layouts' form
// ("Texto (*.txt)|*.txt|Todos (*.*)|*.*": pairs of caption and patterns), the filter chosen
// (from 1; a window may keep it between runs), the default extension and the question before
// a file is replaced. Shown through the process's SaveDialogPresenter.
class SaveDialog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(int FilterIndex READ FilterIndex WRITE SetFilterIndex)
    Q_PROPERTY(QString DefaultExt READ DefaultExt WRITE SetDefaultExt)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)

public:
    explicit SaveDialog(QObject *owner = nullptr);
    ~SaveDialog() override;

    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter) { m_filter = filter; }
    int FilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int index) { m_filterIndex = index; }
    QString DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const QString &extension) { m_defaultExt = extension; }
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &name) { m_fileName = name; }
    QString AcceptLabel() const { return m_acceptLabel; }
    void SetAcceptLabel(const QString &caption) { m_acceptLabel = caption; }
    bool OverwritePrompt() const { return m_overwritePrompt; }
    void SetOverwritePrompt(bool on) { m_overwritePrompt = on; }

    // Shows the dialog. A name without an extension gets the chosen filter's (else the
    // default one); an existing file is replaced only when the user says so. True when the
    // user chose a file: FileName and FilterIndex hold the choice.
    bool Execute();

    // The filters in Qt's form, one per pair of the layouts' form.
    static QStringList qtFilters(const QString &filter);

private:
    QString nameWithExtension(const QString &chosen, int filterIndex) const;

    QString m_title;
    QString m_filter;
    int m_filterIndex = 1;
    QString m_defaultExt;
    QString m_fileName;
    QString m_acceptLabel;
    bool m_overwritePrompt = false;
};

} // namespace orv
