#pragma once

#include <QtCore/Qt>
#include <QtCore/QString>

class QWidget;
class TCmSpockCustom;

namespace orv::ui {

// The widget a data-aware edit types in: a masked line for the edits, a multi-line text for
// the memo edit. The edit is a container around it (so that both kinds are one edit class),
// and the surface hands the edit its keys, input and focus changes before its own handling.
class SpockSurface
{
public:
    virtual ~SpockSurface() = default;

    virtual QWidget *widget() = 0;
    // The text as the edit keeps it (line breaks as CR LF in a memo).
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    // What the surface shows, blanks of a mask included.
    virtual QString displayText() const = 0;
    virtual void selectAll() = 0;
    virtual void deselect() = 0;
    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool on) = 0;
    virtual bool isModified() const = 0;
    virtual void setModified(bool on) = 0;
    virtual void setInputMask(const QString &mask) = 0;
    virtual bool hasAcceptableInput() const = 0;
    virtual void setMaxLength(int length) = 0;
    virtual void setAlignment(Qt::Alignment alignment) = 0;
    virtual void setTopMargin(int pixels) = 0;
    virtual void setPasswordChar(QChar c) = 0;
    // Puts text in at the cursor, as typed (over the selection).
    virtual void insertText(const QString &text) = 0;
    // The text as typing would leave it: the selection (or nothing, at the cursor) replaced.
    virtual QString textAfterTyping(const QString &typed) const = 0;
    virtual void cutSelection() = 0;
    virtual void undoEdit() = 0;
};

} // namespace orv::ui
