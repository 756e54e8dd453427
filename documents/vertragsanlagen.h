#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qz::data {
class DataSet;
}

namespace qz::documents {

class TUtilsWord;

// The photos of the chosen contracts as attachment pages at the end of an
// open document: from the contract's stored objects, or from the outside
// image and document archive by street and house number.
class Vertragsanlagen
{
public:
    // One stored object of a contract (table ZUS_OBJEKTE).
    struct Objekt {
        QString Pfad, Typ;
        bool Extern = false; // the object is the file at Pfad
        QByteArray Inhalt;
    };
    struct Quellen {
        // The hit list: ID, DRUCKFLAG (1 = chosen).
        data::DataSet *Treffer = nullptr;
        // Registration ("17/2024"), street and house number of a contract.
        std::function<bool(int id, QString &registrierung, QString &strasse, QString &hausnummer)> Vertrag;
        // The stored objects of a contract in their order.
        std::function<QList<Objekt>(int id)> Gespeicherte;
        // The archive's files (relative to Archivordner) of an address;
        // set only when the archive is configured and connected.
        std::function<QStringList(const QString &strasse, const QString &nummer, const QString &zusatz)> Archiv;
        QString Archivordner;
        // Where a stored picture is written for its insertion.
        QString Pfad_Temp;
    };

    // The digits of a house number in their order, and its other
    // characters trimmed ("12 a" -> "12", "a").
    static void Hausnummer_Zerlegen(const QString &hausnummer, QString &nummer, QString &zusatz);
    static bool Ist_Foto(const QString &typ);

    // fotomodus: -1 (or 0) no photos, 1 only the first photo of each
    // contract, 2 all. flag 1 (after a merge) first removes the trailing
    // page break. Every photo gets a page of its own under the heading
    // "Anlage zu Vertrag " + registration.
    static void Anlagen_Ausgeben(TUtilsWord &word, int flag, int fotomodus, const Quellen &q);
};

} // namespace qz::documents
