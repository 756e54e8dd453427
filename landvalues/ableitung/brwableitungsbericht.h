#pragma once

// The report of a derivation group: its data choice, its criteria and the
// results of every step carried out so far, one sheet per step ("Schritt 1"
// to "Schritt 5"), collected as texts in memory and then written as a
// workbook (.xlsx). Steps 3 to 5 are read from their trees, a zone found by
// its name; a step that has not run leaves its part out.

#include "landvalues/ableitung/brwberichtblatt.h"
#include "landvalues/ableitung/brwberichtquellen.h"
#include "landvalues/ableitung/tbrwableitungschritt1.h"

#include <QDate>
#include <QString>

#include <array>

class TSucheAuswertung;

namespace qz::brw {

class BRWAbleitungsbaum;
class BRWAuswahlZustand;
class BRWKnoten;

// What the wizard hands over; a null pointer leaves its part out.
struct BRWBerichtEingabe {
    int Gruppe = 0; // the group's SUCHPROFILE key
    QString Gruppenname;
    QDate Stichtag; // the group's new reference date
    // the characteristic choice in mean mode, loaded for the group
    const BRWAuswahlZustand *Auswahl = nullptr;
    // the group's search with its stated criteria (from step 1 on)
    const TSucheAuswertung *Suche = nullptr;
    // step 1: the object (its frame data) and its tree of zones and sales
    const TBRWAbleitungSchritt1 *Schritt1 = nullptr;
    const BRWAbleitungsbaum *Baum1 = nullptr;
    // step 2: the tree of zones and characteristics
    const BRWAbleitungsbaum *Baum2 = nullptr;
    // steps 3 and 4: the trees of sales and of previous values
    const BRWAbleitungsbaum *Vertraege3 = nullptr;
    const BRWAbleitungsbaum *BRW3 = nullptr;
    const BRWAbleitungsbaum *Vertraege4 = nullptr;
    const BRWAbleitungsbaum *BRW4 = nullptr;
    // step 5: the tree of proposals
    const BRWAbleitungsbaum *Schritt5 = nullptr;
};

// The proposed file name: folder, user, reference date, group name.
QString Berichtsname_Vorschlag(const QString &Ordner, const QString &Benutzer, const QDate &Stichtag,
                               const QString &Gruppenname);
// The name the workbook is saved under: ".xlsx" appended unless the name
// already ends with it (any letter case).
QString Berichtsname(const QString &Name);
// A criteria text of "Zur Auswertung / Bewertung" in words: "|" ODER,
// "\" NICHT, ":" BIS.
QString Kriterium_in_Worten(const QString &Text);

class TBRWAbleitungsbericht
{
public:
    static constexpr int kBlaetter = 5;

    TBRWAbleitungsbericht(const BRWBerichtEingabe &Eingabe, BRWBerichtQuellen Quellen);

    // Header, criteria and the step-1 list (sheets 1 to 5).
    void Sammle_Kopf();
    // The parts of every zone of step 2.
    void Sammle_Zonen();
    // The sheet k from 1.
    const BRWBerichtBlatt &Blatt(int k) const { return m_blaetter.at(static_cast<size_t>(k - 1)); }
    static QString Blattname(int k);

    // Writes the workbook (the file takes its place only when whole);
    // false with the reason.
    bool Schreiben(const QString &Datei, QString &Fehler) const;

    // The progress window "Bitte warten!" (no functions: none).
    Schritt1Rueckmeldung Rueckmeldung;

private:
    bool Nach_Zone() const;
    BRWBerichtBlatt &B(int k) { return m_blaetter[static_cast<size_t>(k - 1)]; }
    void Kopf_Schritt1();
    void Kriterien_Schritt2();
    void Kriterien_Schritt3();
    void Kriterien_Schritt4_5();
    void Liste_Schritt1();
    void Zone_Schritt2(const BRWKnoten &Zone);
    void Zone_Schritt3(const QString &Zone);
    void Zone_Schritt4(const QString &Zone);
    void Zone_Schritt5(const QString &Zone);

    BRWBerichtEingabe m_ein;
    BRWBerichtQuellen m_quellen;
    std::array<BRWBerichtBlatt, kBlaetter> m_blaetter;
};

} // namespace qz::brw
