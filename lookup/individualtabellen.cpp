/*
 * Finds, lists and deletes the files of individual tables in one folder, going by file names alone
 * except for the table kind, which is read from the files' text. Deleting turns the entry into a
 * name, checks it, and removes what Dateien_der_Individualtabelle lists, so that one function sets
 * the limits of a deletion.
 */
#include "lookup/individualtabellen.h"

#include "core/qzexception.h"
#include "lookup/inidatei.h"
#include "lookup/nachschlagetabellen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A name, "_" and a number: a table's source file.
bool ist_tabellendatei(const QString &datei)
{
    // "Tarif_neu_12" passes, while "_3", "Tarif_" and "Tarif_neu" do not.
    const qsizetype strich = datei.lastIndexOf(QLatin1Char('_'));
    return strich > 0 && strich + 1 < datei.size() && std::all_of(datei.begin() + strich + 1, datei.end(), [](QChar c) {
               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
           });
}

} // namespace

QString Individualtabellenname(const QString &aEingabe)
{
    return aEingabe.trimmed().replace(QLatin1Char('/'), QLatin1Char('-'));
}

// Expects "/" to be replaced already and refuses it otherwise.
bool Individualtabellenname_Zulaessig(const QString &aName)
{
    return !aName.trimmed().isEmpty() && !aName.contains(QLatin1Char('\\')) && !aName.contains(QLatin1Char('/'))
           && !aName.contains(QLatin1String(".."));
}

bool Individualtabelle_Existiert(const QString &aOrdner, const QString &aName)
{
    return QFileInfo::exists(Pfad_im_Ordner(aOrdner, aName + QStringLiteral("_1")));
}

QStringList Lese_Individualtabellen(const QString &aOrdner)
{
    QStringList arten;
    const QDir ordner(Pfad_im_Ordner(aOrdner, QString()));
    for (const QString &datei : ordner.entryList(QDir::Files, QDir::Name)) {
        if (!ist_tabellendatei(datei))
            continue;
        for (const QString &zeile : qz::IniDatei::Lese_Zeilen(ordner.filePath(datei))) {
            if (zeile.startsWith(QLatin1String("Tabellenart="))) {
                // 12 is the length of "Tabellenart="; the rest is compared as it stands, so
                // spellings that differ only in case are listed separately.
                const QString art = zeile.mid(12);
                if (!arten.contains(art))
                    arten << art;
                break;
            }
        }
    }
    return arten;
}

QStringList Dateien_der_Individualtabelle(const QString &aOrdner, const QString &aName)
{
    QStringList dateien;
    // A name that is not allowed gives an empty list, not an error; Individualtabelle_Loeschen
    // therefore checks first.
    if (!Individualtabellenname_Zulaessig(aName))
        return dateien;
    const QString praefix = aName + QLatin1Char('_');
    const QString merker = QStringLiteral("Merker_") + aName;
    const QDir ordner(Pfad_im_Ordner(aOrdner, QString()));
    for (const QString &datei : ordner.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // For "Tarif" the file "Tarif_neu_1" leaves "neu_1" and is not taken, as it belongs to
        // another table. The test for an empty rest is needed because all_of is true for no
        // characters.
        const QString rest = datei.startsWith(praefix) ? datei.mid(praefix.size()) : QString();
        const bool nummer = !rest.isEmpty() && std::all_of(rest.begin(), rest.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (nummer || datei == merker)
            dateien << datei;
    }
    return dateien;
}

QStringList Individualtabelle_Loeschen(const QString &aOrdner, const QString &aEintrag)
{
    const QString name = QString(aEintrag).replace(QLatin1Char('/'), QLatin1Char('-'));
    if (!Individualtabellenname_Zulaessig(name))
        throw qz::Exception(
            QStringLiteral("Der Name \"%1\" ist als Name einer Individualtabelle nicht zulässig.").arg(aEintrag));
    QStringList geloescht;
    for (const QString &datei : Dateien_der_Individualtabelle(aOrdner, name)) {
        // The first failure ends the run; files removed before it stay deleted.
        if (!QFile::remove(Pfad_im_Ordner(aOrdner, datei)))
            throw qz::Exception(QStringLiteral("Die Datei '%1' kann nicht gelöscht werden.").arg(datei));
        geloescht << datei;
    }
    return geloescht;
}
