#pragma once

#include <QtCore/QObject>

#include <memory>
#include <vector>

namespace orv {

// A list of items that are objects with properties, of one item class; written to JSON as an
// array with one element per item. The collection owns its items.
class Collection : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~Collection() override;

    int count() const { return int(m_items.size()); }
    QObject *item(int index) const { return m_items.at(index).get(); }
    // Appends a new item of the collection's item class.
    QObject *add();
    void clear() { m_items.clear(); }

protected:
    virtual std::unique_ptr<QObject> createItem() const = 0;

private:
    std::vector<std::unique_ptr<QObject>> m_items;
};

// A collection whose items are Item objects.
template <class Item>
class CollectionOf : public Collection
{
public:
    using Collection::Collection;

    Item *at(int index) const { return static_cast<Item *>(item(index)); }
    Item *addItem() { return static_cast<Item *>(add()); }

protected:
    std::unique_ptr<QObject> createItem() const override { return std::make_unique<Item>(); }
};

} // namespace orv
