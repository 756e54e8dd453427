/*
 * Carries a label and a sub-market number behind TBasicNodeData; kind 0 sets it apart from
 * object-type nodes, which answer 1.
 */
#pragma once

#include "core/tbasicnodedata.h"

// A sub-market node (node kind 0).
class TNodeTeilmarkt : public TBasicNodeData
{
public:
    TNodeTeilmarkt(const QString &bezeichnung, int teilmarkt);

    void Get_Bezeichnung(QString &text) const override;
    int Get_Knotentyp() const override;
    int Teilmarkt() const { return m_teilmarkt; }

private:
    QString m_bezeichnung;
    int m_teilmarkt;
};
