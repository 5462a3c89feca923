#pragma once

#include <QtWidgets/QWidget>

class TCmSpockCustom;
class TCmSpockList;

// The drop-down window of a list edit: a borderless popup under the edit that holds the list.
// The edit keeps the keyboard focus all the while (the popup's focus proxy): the keys the
// popup receives go to the list's rules first, then on to the edit.
class TCmSpockForm : public QWidget
{
    Q_OBJECT

public:
    TCmSpockForm(TCmSpockCustom *edit, TCmSpockList *list);
    ~TCmSpockForm() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    TCmSpockCustom *m_edit;
    TCmSpockList *m_list;
};
