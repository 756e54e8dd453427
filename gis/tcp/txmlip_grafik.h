#pragma once

// The documents of the graphics-system link: the base data of the open
// contract sent to the graphics system (a fixed prolog of 37 lines with its
// internal DTD, then one element per line, lines ended by CR LF, written in
// ISO-8859-1 with "&" and "<" as entity references), and the answer
// (root "abfrageergebnis", ISO-8859-1 unless it declares otherwise) taken
// into the open contract's datasets: the plot address, land-register
// entries with their parcels, pictures and standard land values. Every step
// writes a German line into the processing log. Nothing is committed: the
// clerk saves or drops the changes with the contract.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class QFileInfo;

namespace qz {
class XmlElement;
}
namespace qz::data {
class Query;
}

// The open contract's datasets and the services of the exchange.
struct TGrafik_Vertrag {
    qz::data::Query *Vertragsdaten = nullptr;
    qz::data::Query *Land = nullptr; // UNBEBAURLAND
    qz::data::Query *Grundbuch = nullptr; // of the contract, by ID
    qz::data::Query *Flurstueck = nullptr; // of the current land-register row
    qz::data::Query *Ext_Objekte = nullptr; // ZUS_OBJEKTE
    std::function<bool()> Open_Ext_Objekte;
    std::function<void()> Close_Ext_Objekte;
    // The standard land value of the list (zone, key date) into the BRW_
    // respectively BR_ columns; false when there is none.
    std::function<bool(const QString &nummer, QString &meldung, const QDate &stichtag)> BRW_aus_Liste;
    std::function<bool(const QString &nummer, QString &meldung, const QDate &stichtag)> BR_aus_Liste;
    // The latest key date of the list of standard land values.
    std::function<QDate()> Letzter_Stichtag;
    QString Benutzer;
    // The committee's designation while committee codes are in use.
    std::optional<QString> GAA_Kennung;
    // Pictures named by the answer are read from this folder only (the
    // exchange folder of the graphics system).
    QString Bildordner;
    // The office's picture folder: a picture kept outside the database is
    // copied here from the exchange folder, or named here already.
    QString Bildablage;
};

class TXMLIP_Grafik
{
public:
    explicit TXMLIP_Grafik(TGrafik_Vertrag vertrag);

    // The 37 lines of the prolog.
    static const QStringList &Prolog();
    // The body's lines.
    QStringList Erzeuge_Basisdaten(int antwortPort);
    // Prolog and body, each line ended by CR LF, as ISO-8859-1 bytes (a
    // character beyond it as a character reference).
    QByteArray Dokument(int antwortPort);

    // True when the answer was processed to its end. An answer with a line
    // that is refused (a running number, key, area or coordinate that is no
    // number, a picture that is missing, outside the exchange folder or too
    // large) is taken not at all: its refusals stand in Ablehnungen and the log.
    bool XMLProcessAbfrageergebnis(const QByteArray &antwort);
    // The refusals of the answer's lines, checked before anything is written.
    QStringList Pruefe_Abfrageergebnis(const qz::XmlElement &wurzel) const;
    // The values of the answer their columns refuse (a text longer than
    // the column, a number outside the field's range), one line each.
    QStringList Spalten_Ablehnungen(const qz::XmlElement &wurzel) const;
    // Why the picture of the answer is not taken; empty when it is.
    QString Bild_Ablehnung(const qz::XmlElement &e) const;
    bool XMLProcessGrundstuecksdaten(const qz::XmlElement &e);
    bool XMLProcessGrundbuchdaten(const qz::XmlElement &e);
    bool XMLProcessFlurstueckdaten(const qz::XmlElement &e);
    bool XMLProcessBilddaten(const qz::XmlElement &e);
    // The picture's copy in the office's picture folder under a name not
    // yet taken there; empty, with the log's line, when it cannot be made.
    QString In_Bildablage_Kopieren(const QFileInfo &datei);
    bool XMLProcessBodenrichtwertdaten(const qz::XmlElement &e);

    // The processing log.
    QStringList Protokoll;
    // The refusals of the last answer (empty when it was taken).
    QStringList Ablehnungen;
    std::function<void(const QString &zeile)> Protokollzeile;

    // A number of the answer: "," or "." as decimal separator; nullopt for
    // anything else.
    static std::optional<double> Zahl(const QString &text);
    // The codes a standard land value attribute of the answer gives its
    // texts ("baulnutzung", "entwicklungsstufe", "bauweise", "bazustand",
    // "bazustbeitraege"): keys of the lists N_ART_BAUL_NUTZ,
    // N_ENTWICKLUNGSSTUFE, N_BAUWEISE and N_ERSCHL_BEITRAG; none for another.
    static std::map<QString, int> BRW_Attributcodes(const QString &attribut);

private:
    void log(const QString &zeile);
    void erzeuge_Grundbuecher(QStringList &z);
    void erzeuge_Katasterangaben(QStringList &z);

    TGrafik_Vertrag m_v;
};
