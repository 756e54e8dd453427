#pragma once

#include "core/tbasicnodedata.h"

// An object-type node (node kind 1). Other areas (19) count as object type 4.
class TNodeObjektart : public TBasicNodeData
{
public:
    TNodeObjektart(const QString &bezeichnung, int objektart);

    void Get_Bezeichnung(QString &text) const override;
    int Get_Knotentyp() const override;
    // The number as counted (19 gives 4).
    int Objektart() const { return m_objektart; }
    // The number as passed in.
    int Objektart_Angelegt() const { return m_objektartAngelegt; }

private:
    QString m_bezeichnung;
    int m_objektart;
    int m_objektartAngelegt;
};
