/*
 * Declares a QTreeWidget that also hands out a TCommonProperties object, held by pointer so that a
 * forward declaration is enough.
 */
#pragma once

#include <QtWidgets/QTreeWidget>

class TCommonProperties;

// The tree view of the library.
class TCmTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TCmTreeView(QWidget *parent = nullptr);
    ~TCmTreeView() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

private:
    TCommonProperties *m_commonProperties;
};
