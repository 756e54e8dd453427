#pragma once

// Base of the GIS link objects (KVWMAP, KML, Poly-GIS, AED, MapSolution):
// holds the link's settings and declares what the rest of the program calls
// on the link in use without knowing which one it is, and turns parcels and
// registration numbers that come back from a GIS into contract IDs. The main
// window keeps at most one link object from its start-up until the program
// ends.
//
// The lookups bind every value a GIS sent; a number part is read as a whole
// number, a text part is compared without its leading zeros.

#include "gis/tgiseinstellungen.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace qz {
class Datenbankdienst;
}

class TGISBasis
{
public:
    // One parcel: district key, Flur, denominator, numerator.
    struct TFlurstueck {
        QString Gemarkungsschluessel;
        QString Flur;
        QString Nenner;
        QString Zaehler;
    };
    // One contract: registration year and number.
    struct TVertrag {
        QString Jahr;
        QString Nummer;
    };
    // A condition of a lookup with the values it binds.
    struct Bedingung {
        QString Text;
        QVariantList Werte;
    };

    // Keeps the settings for the object's whole life; datenbank: the main
    // database of the lookups (null: they find nothing).
    explicit TGISBasis(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank = nullptr);
    virtual ~TGISBasis();
    TGISBasis(const TGISBasis &) = delete;
    TGISBasis &operator=(const TGISBasis &) = delete;

    const TGISEinstellungen &Einstellungen() const { return *m_einstellungen; }

    // True: a selection read back opens the search result with search kind
    // 224 (then the free selection) instead of 222.
    bool Freie_Selektion = false;
    // True: the parcel forms offer the button "GIS-Datenabruf".
    bool Koordinatenabruf = false;
    // The web browser of the display settings (empty: none configured).
    std::function<QString()> Browserpfad;

    // Shows the contracts in the GIS; the list is the contract IDs separated
    // by commas, without blanks.
    virtual void Zeige_Vertraege(const QString &vertragsIds) = 0;
    // Turns what the GIS selected into contract IDs; the command lines are
    // those of the command that announced the selection (a link may read a
    // file instead). Empty: nothing was found.
    virtual QStringList Lese_Selektion(const QStringList &befehle) = 0;
    // The contract entry window closed a contract.
    virtual void Vertrag_Geschlossen(bool neuerVertrag, const QString &vertragsId);
    // Fetches coordinates for a parcel of a contract.
    virtual void Hole_Koordinaten(const QString &vertragsId, const QString &flurstueckId);
    // A link that the entry window offers on two buttons gives their
    // captions and hints here (empty: one button).
    struct Knopf {
        QString Text;
        QString Hinweis;
    };
    virtual QList<Knopf> Zwei_Knoepfe() const { return {}; }
    // The operation of button 0 or 1 of a two-button link.
    virtual void Starte_Button_Aktion(const QString &vertragsIds, int modus);

    // Appends the ID of every contract that owns a matching parcel (twice
    // for two matching parcels). Errors raise "Flurstück konnte nicht
    // zugeordnet werden. Exception: " + message.
    void Suche_Vertraege_zu_Flurstueck(const TFlurstueck &flurstueck, QStringList &ziel);
    // Appends the ID of every contract of that registration year and number.
    // Errors raise "Verträge konnten nicht selektiert werden. Exception: " +
    // message.
    void Suche_Vertraege_zu_RegNr(const TVertrag &vertrag, QStringList &ziel);
    // The rest of the first line that contains the key (case-sensitive),
    // from just after it; empty without such a line.
    static QString Lese_Befehlswert(const QStringList &zeilen, const QString &schluessel);
    // column equal to the whole number (compared as its text without
    // leading zeros), or "column IS NULL" for an empty value or 0; a value
    // that is no whole number raises qz::EConvertError.
    static Bedingung Bedingung_Zahl(const QString &spalte, const QString &wert);
    // column equal to the value without leading zeros on both sides, or
    // "column IS NULL" for an empty value; a value that is the number 0
    // matches a NULL column as well.
    static Bedingung Bedingung_Text(const QString &spalte, const QString &wert);
    // The conditions joined with AND, their values in order.
    static Bedingung Und_Verbinden(const QList<Bedingung> &teile);
    // Starts the GIS's program with its arguments (no shell); with
    // mussExistieren a missing program raises "<path> konnte nicht gefunden
    // werden.".
    static void Starte_GIS_Programm(const QString &programm, const QStringList &argumente, bool mussExistieren);
    // The parcel key text: text filled with zeros on the left up to the
    // width, never cut.
    static QString Nullen_Links(const QString &text, int breite);

protected:
    qz::Datenbankdienst *Datenbank() const { return m_datenbank; }
    // The IDs (as texts) the statement finds, its named parameters W1, W2 ...
    // bound to the values in order.
    QStringList Vertrags_IDs(const QString &sql, const QVariantList &werte) const;
    // The rows of a query ("?" placeholders bound in order), by column name
    // (upper case).
    QList<QVariantMap> Zeilen(const QString &sql, const QVariantList &werte) const;

private:
    std::unique_ptr<TGISEinstellungen> m_einstellungen;
    qz::Datenbankdienst *m_datenbank;
};

// A link that puts two buttons of its own into the contract entry window.
class TGISZweiButtonsBasis : public TGISBasis
{
public:
    TGISZweiButtonsBasis(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank,
                         const QString &beschriftung1, const QString &beschriftung2, const QString &hinweis1,
                         const QString &hinweis2);

    QString Beschriftung1, Beschriftung2;
    QString Hinweis1, Hinweis2;
    int Modus = 0;

    QList<Knopf> Zwei_Knoepfe() const override;
};
