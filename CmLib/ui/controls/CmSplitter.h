#pragma once

#include <QtWidgets/QWidget>

// The splitter: a bar aligned beside a control; dragging it sizes that control.
class TCmSplitter : public QWidget
{
    Q_OBJECT

public:
    explicit TCmSplitter(QWidget *parent = nullptr);
    ~TCmSplitter() override;

    int MinSize() const { return m_minSize; }
    void SetMinSize(int size) { m_minSize = size; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    QWidget *sizedControl() const;
    bool vertical() const;

    int m_minSize = 30;
    QWidget *m_control = nullptr;
    QPoint m_pressedAt;
    QSize m_startSize;
};
