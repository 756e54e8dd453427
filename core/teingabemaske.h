/*
 * Joins a caption and a fixed id with an own list of object types, and presents them as a tree
 * node through the overrides of TBasicNodeData.
 */
#pragma once

#include "core/tbasicnodedata.h"
#include "core/tobjektarten.h"

// An input mask of the field catalogue (a row of N_FELDAUSWAHL_MASKE),
// node kind 0.
class TEingabemaske : public TBasicNodeData
{
public:
    TEingabemaske(const QString &bezeichnung, int id, int hoechsteObjektart);
    ~TEingabemaske() override;

    void Get_Bezeichnung(QString &text) const override;
    int Get_Knotentyp() const override;

    QString Bezeichnung() const { return m_bezeichnung; }
    void Setze_Bezeichnung(const QString &bezeichnung);
    int ID() const { return m_id; }
    // Gives the member itself: changes through the reference alter this mask, and it must not
    // outlive the mask.
    TObjektarten &Objektarten() { return m_objektarten; }
    const TObjektarten &Objektarten() const { return m_objektarten; }

private:
    QString m_bezeichnung;
    int m_id;
    TObjektarten m_objektarten;
};
