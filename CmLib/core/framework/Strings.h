#pragma once

#include <QtCore/QString>

class QObject;

namespace orv {

// A list of texts, each with an optional object: the shape every string list of the system
// has (a list of its own, a memo's lines). Descendants store the entries; the text form and
// the copying between lists are common to all of them.
class Strings
{
public:
    virtual ~Strings() = default;

    virtual int count() const = 0;
    virtual QString get(int index) const = 0;
    virtual QObject *object(int index) const = 0;
    virtual void put(int index, const QString &text) = 0;
    virtual void putObject(int index, QObject *object) = 0;
    virtual void insert(int index, const QString &text, QObject *object = nullptr) = 0;
    virtual void remove(int index) = 0;
    virtual void clear() = 0;

    // Appends; a sorted list places the text in order instead. Answers the index.
    virtual int add(const QString &text, QObject *object = nullptr);
    // The first entry equal to text, ignoring letter case; -1 when there is none.
    virtual int indexOf(const QString &text) const;
    int indexOfObject(const QObject *object) const;

    // Every entry followed by CR LF.
    QString text() const;
    // The lines of text (split at CR LF, CR or LF) replace the entries. The text ends at its
    // first NUL character, as a zero-terminated text does: a loader relies on this to notice
    // that a file was read with the wrong encoding.
    void setText(QStringView text);

    void addStrings(const Strings &source);
    void assign(const Strings &source);

protected:
    // Fails with the list's index error unless 0 <= index < count (or <= count when allowEnd).
    void checkIndex(int index, bool allowEnd = false) const;
};

} // namespace orv
