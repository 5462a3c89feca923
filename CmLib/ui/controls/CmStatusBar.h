#pragma once

#include "CmLib/ui/common/CmTypes.h"
#include "CmLib/ui/common/HintBar.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class TCommonProperties;

// One panel of a status bar.
struct TStatusPanel
{
    QString Text;
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

// The status bar: panels of fixed widths (the last one takes the rest), or one simple text;
// the panel HintPanelIndex shows the hint of the focused control of the bar's window, kept up
// to date by the focus controller, or its own text while that control has no hint.
class TCmStatusBar : public QWidget, public orv::ui::HintBar
{
    Q_OBJECT
    Q_PROPERTY(int HintPanelIndex READ HintPanelIndex WRITE SetHintPanelIndex)
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE SetSimpleText)
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE SetSizeGrip)

public:
    explicit TCmStatusBar(QWidget *parent = nullptr);
    ~TCmStatusBar() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    int HintPanelIndex() const { return m_hintPanelIndex; }
    void SetHintPanelIndex(int index) { m_hintPanelIndex = index; }
    bool SimplePanel() const { return m_simplePanel; }
    void SetSimplePanel(bool on);
    QString SimpleText() const { return m_simpleText; }
    void SetSimpleText(const QString &text);
    bool SizeGrip() const { return m_sizeGrip; }
    void SetSizeGrip(bool on);

    int PanelCount() const { return int(m_panels.size()); }
    void AddPanel(const TStatusPanel &panel);
    const TStatusPanel &Panel(int index) const { return m_panels.at(index); }
    void SetPanelText(int index, const QString &text);
    void SetPanelWidth(int index, int width);
    // The width a panel needs to show its text whole.
    int PanelWidthFor(const QString &text) const;

    // orv::ui::HintBar
    QWidget *HintWindow() const override;
    void ShowHintOf(const QWidget *activeControl) override;
    void ShowStatusLine(const QString &text) override;
    QString StatusLine() const { return m_statusLine; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TCommonProperties *m_commonProperties;
    QList<TStatusPanel> m_panels;
    // The texts the program gave the panels: the hint panel shows its own again whenever the
    // focused control has no hint.
    QStringList m_ownTexts;
    int m_hintPanelIndex = 1;
    bool m_simplePanel = false;
    QString m_simpleText;
    bool m_sizeGrip = true;
    QString m_statusLine;
};

using TOrvStatusBar = TCmStatusBar;
