#pragma once

// The node data of the field-selection trees of the rights and export
// dialogs: one catalogue row (N_FELDAUSWAHL_*, sub-markets, object types)
// per node. The capture-field picker has its own family of the same names.

#include "core/tobjektarten.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace qz::dbwart::FeldauswahlHilfsklassen {

// Captions and short texts of a node hold at most this many characters.
inline constexpr int kTextlaenge = 255;
QString Gekuerzt(const QString &text);

// The object types of a node: the main program's list (ascending, bounded
// by the highest valid number, duplicates kept).
using TObjektarten = ::TObjektarten;
// Every number of the selection is in the list.
bool Enthaelt_Alle(const TObjektarten &liste, const TObjektarten &auswahl);

class TBasicNodeData
{
public:
    virtual ~TBasicNodeData() = default;
    virtual QString Bezeichnung() const = 0;
    // The image the tree shows; -1: none.
    virtual int Bildindex() const = 0;
    // The object types that filter the node (masks and fields; others: none).
    virtual const TObjektarten *Arten() const { return nullptr; }
    virtual bool Ist_Feld() const { return false; }
};

class TEingabemaske : public TBasicNodeData
{
public:
    TEingabemaske(const QString &bezeichnung, int hoechste, int id);
    QString Bezeichnung() const override { return m_bezeichnung; }
    int Bildindex() const override { return 0; }
    int ID() const { return m_id; }
    const TObjektarten *Arten() const override { return &m_arten; }
    TObjektarten &Objektarten() { return m_arten; }
    const TObjektarten &Objektarten() const { return m_arten; }

private:
    QString m_bezeichnung;
    int m_id;
    TObjektarten m_arten;
};

struct Feldzeile {
    int id = 0;
    QString bezeichnung;
    QString tabelle;
    QString feldname;
    quint8 art = 0;
    QString maske;
    QString nTabelle; // whole
    QString nTabelleDatenbank; // whole
};

class TEingabefeld : public TBasicNodeData
{
public:
    TEingabefeld(const Feldzeile &zeile, int hoechste);
    QString Bezeichnung() const override { return m_zeile.bezeichnung; }
    // ART + 1 for the kinds 0 to 6.
    int Bildindex() const override { return m_zeile.art <= 6 ? m_zeile.art + 1 : -1; }
    int ID() const { return m_zeile.id; }
    const Feldzeile &Zeile() const { return m_zeile; }
    const TObjektarten *Arten() const override { return &m_arten; }
    bool Ist_Feld() const override { return true; }
    TObjektarten &Objektarten() { return m_arten; }
    const TObjektarten &Objektarten() const { return m_arten; }

private:
    Feldzeile m_zeile;
    TObjektarten m_arten;
};

class TNodeTeilmarkt : public TBasicNodeData
{
public:
    TNodeTeilmarkt(const QString &bezeichnung, qint16 teilmarkt)
        : m_bezeichnung(Gekuerzt(bezeichnung))
        , m_teilmarkt(teilmarkt)
    { }
    QString Bezeichnung() const override { return m_bezeichnung; }
    int Bildindex() const override { return 0; }
    qint16 Teilmarkt() const { return m_teilmarkt; }

private:
    QString m_bezeichnung;
    qint16 m_teilmarkt;
};

class TNodeObjektart : public TBasicNodeData
{
public:
    TNodeObjektart(const QString &bezeichnung, int objektart)
        : m_bezeichnung(Gekuerzt(bezeichnung))
        , m_gelesen(objektart)
    { }
    QString Bezeichnung() const override { return m_bezeichnung; }
    int Bildindex() const override { return 1; }
    int Gelesen() const { return m_gelesen; }
    // The number that counts for filtering: object type 19 counts as 4.
    int Objektart() const { return m_gelesen == 19 ? 4 : m_gelesen; }

private:
    QString m_bezeichnung;
    int m_gelesen;
};

} // namespace qz::dbwart::FeldauswahlHilfsklassen
