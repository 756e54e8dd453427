/*
 * Defines the data objects behind the tree nodes, which differ in their fields but share one base
 * that answers for a caption and an image index. The caption is built on each call and not stored,
 * so a changed field shows at the next call without an update step. The fields are public: nothing
 * is checked on assignment, and code that writes a field directly bypasses the setters. Amounts
 * start at 0, weights at 1.0 and dates as null dates.
 */
#pragma once

// What hangs at the nodes of the derivation's trees: one object per node,
// owned by the tree's model (BRWAbleitungsbaum). Texts held by nodes are at
// most 255 characters long.

#include "landvalues/ableitung/brwmerkmal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace qz::brw {

// Images of the nodes
inline constexpr int kBildEintrag = 10;
inline constexpr int kBildZone = 11;
inline constexpr int kBildGruppe = 17;

// Cuts to the first 255 UTF-16 units; a shorter or empty text comes back unchanged. A character
// outside the basic plane takes two units, so the limit does not count visible characters.
inline QString kurzerText(const QString &t)
{
    return t.left(255);
}

class TBasicNodeData
{
public:
    // Deleting a node through a base pointer needs this virtual destructor; without it that is
    // undefined behaviour and the texts of the derived object could leak.
    virtual ~TBasicNodeData() = default;
    virtual QString Get_Bezeichnung() const = 0;
    int Bildindex = 0;
};

// A group node whose ID may be absent. Setze_ID and Loesche_ID change ID and Ohne_ID as a pair.
// Test Ohne_ID and not the number, since Setze_ID accepts any integer, -9999 included.
class TGruppierungNodeData : public TBasicNodeData
{
public:
    TGruppierungNodeData() { Loesche_ID(); }
    QString Get_Bezeichnung() const override { return Gruppenname; }
    void Setze_ID(int Schluessel)
    {
        ID = Schluessel;
        Ohne_ID = false;
    }
    void Loesche_ID()
    {
        ID = -9999;
        Ohne_ID = true;
    }
    QString Gruppenname;
    int ID = -9999;
    bool Ohne_ID = true;
};

class TMittelwertNodeData : public TBasicNodeData
{
public:
    QString Get_Bezeichnung() const override { return Get_BRWMerkmal_Bezeichnung(Merkmal); }
    // Any negative ID counts as new, so a fresh object with -1 is new, while 0 is already taken
    // for an existing one.
    bool Ist_Neu() const { return ID < 0; }
    // Input of blanks alone ends as an empty text; writing BRW_Neu directly skips the trimming.
    void Setze_BRW_Neu(const QString &Text) { BRW_Neu = Text.trimmed(); }
    QString Mittelwert;
    QString Sigma;
    int ID = -1;
    TBRWMerkmal Merkmal = TBRWMerkmal::Flaeche;
    int Anzahl = 0;
    QStringList Haeufigkeiten;
    QString BRW_Alt;
    QString BRW_Neu;
};

class TBRWNodeData : public TBasicNodeData
{
public:
    QString Get_Bezeichnung() const override { return Zone; }
    QString Zone;
    double BRW_Wert = 0;
    QDate BRW_Stichtag;
    int ID = -1;
};

// The factor texts of an adjusted previous value, in the order of the
// columns of BRWABLEITUNGANPBRW (FAKTOR, FAKTOR_ART_BAUL_NUTZUNG, ...).
class TBRWAnpassungNodeData : public TBRWNodeData
{
public:
    static const std::array<const char *, 16> &Spalten();
    double Wert_Alt = 0;
    double Wert_Neu = 0;
    // Entry i belongs to column i of Spalten(), so both must keep the same order; a column
    // inserted in one alone would pair the later factors with wrong columns.
    std::array<QString, 16> Faktoren;
};

class TBRWSchritt4NodeData : public TBRWNodeData
{
public:
    QString Mittelwert_Text() const;
    double Mittelwert = 0;
    double Sigma = 0;
};

// Derives from the standard land value node and not from TVertragNodeData, so its caption is the
// zone and it carries no registration number.
class TVertragSchritt4NodeData : public TBRWNodeData
{
public:
    QString Mittelwert_Text() const;
    QString Differenz_Text() const;
    QString Verhaeltnis_Text() const;
    double Mittelwert = 0;
    double Sigma = 0;
    double Differenz = 0;
    double Verhaeltnis = 0;
};

class TVertragNodeData : public TBasicNodeData
{
public:
    // The number "17" and the year 2019 give "17/2019"; a fresh object gives "/0".
    QString Get_Bezeichnung() const override { return Reg_Nr + QLatin1Char('/') + QString::number(Reg_Jahr); }
    int ID = 0;
    QDate Vertragsdatum;
    QString Reg_Nr;
    qint16 Reg_Jahr = 0;
    double Kaufpreis_bereinigt = 0;
    double Kaufpreis_angepasst = 0;
};

// The factor texts of an adjusted sale, in the order of the columns of
// BRWABLEITUNGANPVERTRAG (FAKTOR, FAKTOR_ACKERZAHL, ...).
class TVertragAnpassungNodeData : public TVertragNodeData
{
public:
    static const std::array<const char *, 28> &Spalten();
    // Paired by index with Spalten(), as for the adjusted previous value.
    std::array<QString, 28> Faktoren;
};

class TVertragSchritt4EntryData : public TBasicNodeData
{
public:
    QString Get_Bezeichnung() const override { return Reg_Nr + QLatin1Char('/') + QString::number(Reg_Jahr); }
    QString Kaufpreis_Text() const;
    QString Gewicht_Text() const;
    int ID = 0;
    QString Reg_Nr;
    qint16 Reg_Jahr = 0;
    double Kaufpreis_angepasst = 0;
    double Gewicht = 1.0;
    bool Ausreisser = false;
    bool Neu = true;
};

class TBRWSchritt4EntryData : public TBasicNodeData
{
public:
    QString Get_Bezeichnung() const override { return {}; }
    QString BRW_Text() const;
    QString Gewicht_Text() const;
    double BRW_angepasst = 0;
    QDate Stichtag;
    double Gewicht = 1.0;
    bool Ausreisser = false;
    bool Neu = true;
};

// Holds a zone's means, their weights and the proposal side by side. Writing one of these fields
// directly leaves Vorschlag and Verhaeltnis as they were until they are set or computed again.
class TSchritt5NodeData : public TBasicNodeData
{
public:
    QString Get_Bezeichnung() const override { return Zone; }
    void Setze_BRW_Mittel(double x);
    void Setze_KP_Mittel(double x);
    void Setze_BRW_Gewicht(double x);
    void Setze_KP_Gewicht(double x);
    void Setze_Vorschlag(double x);
    void Setze_Letzter_BRW(double x);
    void Berechne_Vorschlag();
    void Berechne_Verhaeltnis();
    QString Vorschlag_Text() const;
    QString BRW_Mittel_Text() const;
    QString KP_Mittel_Text() const;
    QString BRW_Gewicht_Text() const;
    QString KP_Gewicht_Text() const;
    QString Verhaeltnis_Text() const;
    QString Letzter_BRW_Text() const;

    int ID = 0;
    QString Zone;
    double Letzter_BRW = 0;
    QDate Letzter_BRW_Stichtag;
    double Vorschlag = 0;
    double BRW_Mittel = 0;
    double KP_Mittel = 0;
    double BRW_Gewicht = 1.0;
    double KP_Gewicht = 1.0;
    double Verhaeltnis = 0;
};

class TSchritt6NodeData : public TBasicNodeData
{
public:
    QString Get_Bezeichnung() const override { return Zone; }
    QString BRW_Text() const;
    QString Zone;
    double Vorl_BRW = 0;
    // whether step 5 gave the zone a proposal
    bool Mit_Vorschlag = false;
};

class TSchritt6EntryData : public TBasicNodeData
{
public:
    // Raises qz::Exception if Merkmal lies outside the list, because the caption is looked up by
    // position.
    QString Get_Bezeichnung() const override { return Get_BRWMerkmal_Bezeichnung(Merkmal); }
    TBRWMerkmal Merkmal = TBRWMerkmal::Flaeche;
    QString Wert;
};

class TMerkmalNodeData : public TBasicNodeData
{
public:
    QString Get_Bezeichnung() const override { return Reg_Nr + QLatin1Char('/') + QString::number(Reg_Jahr); }
    QString Reg_Nr;
    qint16 Reg_Jahr = 0;
    QString Wert;
    bool Ausreisser = false;
};

// Text of an amount in the pattern "#,###,##0.00".
QString Betrag_Text(double x);

} // namespace qz::brw
