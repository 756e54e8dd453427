#pragma once

#include <QString>

// What hangs at a node of the trees through which users pick fields and
// object types (field selection, statistics columns, sub-markets and object
// types of the market report and diagrams).
class TBasicNodeData
{
public:
    virtual ~TBasicNodeData() = default;

    // The caption shown in the tree.
    virtual void Get_Bezeichnung(QString &text) const = 0;
    // The kind of node, by which the tree chooses the node's image.
    virtual int Get_Knotentyp() const = 0;

protected:
    // Texts held by nodes are at most 255 characters long.
    static QString kurzerText(const QString &text) { return text.left(255); }
};
