#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace orv::ui {

// An edit mask of the window layouts ("mask;save literals;blank", as "!99/99/9999;1;_") in
// the terms of Qt's input masks. The two differ: the layouts' 0 is a required digit and 9 an
// optional one (Qt's are the other way round), A and a are letters or digits (Qt's N and n),
// L and l letters (Qt's A and a), C and c any character (Qt's X and x), _ stands for a blank,
// "<>" switches case conversion off (Qt's !), and ! (keep leading blanks) has no Qt
// counterpart. Characters Qt reads as mask characters but the layouts as literals are
// escaped.
struct EditMask
{
    QString inputMask;      // for QLineEdit::setInputMask; empty without a mask
    bool saveLiterals = true;
    QChar blank = u'_';
    QList<bool> literal;    // per position of the displayed text: a literal, or an input place

    bool isEmpty() const { return inputMask.isEmpty(); }
};

EditMask translateEditMask(const QString &mask);

// The text a masked edit answers from what it displays: with the literals when the mask
// saves them, without them otherwise, unfilled places as blanks; empty when nothing at all
// was entered (Qt reads an empty date mask as "//").
QString maskedText(const EditMask &mask, const QString &displayed);

} // namespace orv::ui
