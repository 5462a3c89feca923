/*
 * Fits a plain text editor to the surface calls the edits share. Settings that have no meaning for
 * a memo, such as the input mask, the maximum length and the password character, are accepted and
 * ignored, so callers need not know which kind of surface they hold.
 */
#pragma once

#include "CmLib/ui/edits/SpockSurfaceWidget.h"

#include <QtGui/QTextCursor>
#include <QtWidgets/QPlainTextEdit>

namespace orv::ui {

// The multi-line text of the memo edit.
class SpockMemoSurface : public SpockSurfaceWidget<QPlainTextEdit>
{
public:
    explicit SpockMemoSurface(TCmSpockCustom *edit);

    QString text() const override;
    void setText(const QString &text) override;
    QString displayText() const override { return text(); }
    void selectAll() override { QPlainTextEdit::selectAll(); }
    void deselect() override
    {
        // textCursor() returns a copy, so the cleared selection shows only after setTextCursor().
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    bool isReadOnly() const override { return QPlainTextEdit::isReadOnly(); }
    void setReadOnly(bool on) override;
    bool isModified() const override { return document()->isModified(); }
    void setModified(bool on) override { document()->setModified(on); }
    void setInputMask(const QString &) override {}
    // With no mask to fill in, the input is complete at any time.
    bool hasAcceptableInput() const override { return true; }
    void setMaxLength(int) override {}
    void setAlignment(Qt::Alignment alignment) override;
    void setTopMargin(int pixels) override { setViewportMargins(0, pixels, 0, 0); }
    void setPasswordChar(QChar) override {}
    void insertText(const QString &text) override { insertPlainText(text); }
    QString textAfterTyping(const QString &typed) const override;
    void cutSelection() override { cut(); }
    void undoEdit() override { undo(); }

protected:
    // Qt asks this for drops and for canPaste(), so both are refused; insertText() does not ask
    // and still works.
    bool canInsertFromMimeData(const QMimeData *) const override { return false; }
};

} // namespace orv::ui
