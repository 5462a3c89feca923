/*
 * Maps the surface calls of an edit onto QLineEdit, adapting a value where the two differ. The
 * calls are qualified with QLineEdit:: because an unqualified one of the same name would enter the
 * override again without end.
 */
#pragma once

#include "CmLib/ui/edits/SpockSurfaceWidget.h"

#include <QtWidgets/QLineEdit>

namespace orv::ui {

// The masked single line of the data-aware edits.
class SpockLineSurface : public SpockSurfaceWidget<QLineEdit>
{
public:
    explicit SpockLineSurface(TCmSpockCustom *edit);

    QString text() const override { return QLineEdit::text(); }
    void setText(const QString &text) override { QLineEdit::setText(text); }
    QString displayText() const override { return QLineEdit::displayText(); }
    void selectAll() override { QLineEdit::selectAll(); }
    void deselect() override { QLineEdit::deselect(); }
    bool isReadOnly() const override { return QLineEdit::isReadOnly(); }
    void setReadOnly(bool on) override { QLineEdit::setReadOnly(on); }
    bool isModified() const override { return QLineEdit::isModified(); }
    void setModified(bool on) override { QLineEdit::setModified(on); }
    void setInputMask(const QString &mask) override { QLineEdit::setInputMask(mask); }
    bool hasAcceptableInput() const override { return QLineEdit::hasAcceptableInput(); }
    // A length of 0 or less means no limit and becomes 32767, QLineEdit's default; passed on as 0
    // it would let no text in.
    void setMaxLength(int length) override { QLineEdit::setMaxLength(length > 0 ? length : 32767); }
    void setAlignment(Qt::Alignment alignment) override { QLineEdit::setAlignment(alignment | Qt::AlignVCenter); }
    void setTopMargin(int pixels) override { setTextMargins(0, pixels, 0, 0); }
    // Only whether c is null counts: the widget style picks the masking character, not c.
    void setPasswordChar(QChar c) override { setEchoMode(c.isNull() ? Normal : Password); }
    void insertText(const QString &text) override { insert(text); }
    QString textAfterTyping(const QString &typed) const override;
    void cutSelection() override { cut(); }
    void undoEdit() override { undo(); }
};

} // namespace orv::ui
