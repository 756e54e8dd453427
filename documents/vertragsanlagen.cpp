/*
 * Appends photo pages to the end of an open document. Anlagen_Ausgeben walks the hit list, looks
 * up each chosen contract through the callbacks in Quellen and takes its photos either from the
 * archive or from the stored objects, not from both. The heading page comes first, then the
 * picture at the insertion point the heading left.
 */
#include "documents/vertragsanlagen.h"

#include "documents/rtftext.h"
#include "documents/tutilsword.h"
#include "platform/data/dataset.h"
#include "platform/data/rowkeeper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace qz::documents {

namespace van {

// The heading of an attachment page: a page of its own, 12 points bold
// Arial, centred, two paragraphs below.
void seite(TUtilsWord &word, const QString &registrierung, const QString &ordner)
{
    word.Dokumentende();
    word.Seitenwechsel_Einfuegen();
    // In RTF \fs counts half-points, so 24 gives the 12 points.
    word.RTF_Einfuegen(ordner, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\qc\\f0\\fs24\\b ")
                                   + RTF_Text(QStringLiteral("Anlage zu Vertrag ") + registrierung)
                                   + QStringLiteral("\\par}"));
    word.Absatz_Einfuegen(2);
}

// A stored picture through a temporary file of its type.
void gespeichertes_bild(TUtilsWord &word, const Vertragsanlagen::Objekt &o, const QString &ordner)
{
    // An external object whose file is not there falls through to Inhalt.
    if (o.Extern && QFileInfo(o.Pfad).isFile()) {
        word.Grafik_Einfuegen(o.Pfad, false);
        return;
    }
    // The type becomes the extension, so "JPG" gives a name ending in .jpg. The file is deleted
    // when datei goes out of scope, so the picture is inserted unlinked.
    QTemporaryFile datei(QDir(ordner).filePath(QStringLiteral("Anlage_XXXXXX.") + o.Typ.toLower()));
    if (!datei.open())
        return;
    datei.write(o.Inhalt);
    // Closing flushes the bytes to disk before the word processor reads the file by name.
    datei.close();
    word.Grafik_Einfuegen(datei.fileName(), false);
}

} // namespace van

// hausnummer must not be the same string as nummer or zusatz, as both are cleared before it is
// read.
void Vertragsanlagen::Hausnummer_Zerlegen(const QString &hausnummer, QString &nummer, QString &zusatz)
{
    nummer.clear();
    zusatz.clear();
    for (const QChar c : hausnummer)
        (c.isDigit() ? nummer : zusatz) += c;
    zusatz = zusatz.trimmed();
}

bool Vertragsanlagen::Ist_Foto(const QString &typ)
{
    const QString t = typ.toUpper();
    return t == QStringLiteral("JPG") || t == QStringLiteral("BMP") || t == QStringLiteral("JPEG");
}

void Vertragsanlagen::Anlagen_Ausgeben(TUtilsWord &word, int flag, int fotomodus, const Quellen &q)
{
    if (fotomodus < 1 || !q.Treffer || !q.Vertrag)
        return;
    QDir().mkpath(q.Pfad_Temp);
    if (flag == 1)
        word.Dokumentende_Bereinigen(2, true);
    word.Dokumentende();
    word.Absatz_Einfuegen(1);
    const bool nur_erstes = fotomodus == 1;
    data::DataSet &treffer = *q.Treffer;
    for (data::Walk walk(treffer); !treffer.eof(); treffer.next()) {
        if (treffer.fieldByName(QStringLiteral("DRUCKFLAG")).asInteger() != 1)
            continue;
        const int id = treffer.fieldByName(QStringLiteral("ID")).asInteger();
        QString registrierung, strasse, hausnummer;
        if (!q.Vertrag(id, registrierung, strasse, hausnummer))
            continue;
        // A set Archiv wins even when it returns no file: the stored objects are then not asked.
        if (q.Archiv) {
            QString nummer, zusatz;
            Hausnummer_Zerlegen(hausnummer, nummer, zusatz);
            for (QString datei : q.Archiv(strasse, nummer, zusatz)) {
                datei.replace(QLatin1Char('\\'), QLatin1Char('/'));
                // Skipped before the break below, so mode 1 takes the first photo, not the first
                // file.
                if (!Ist_Foto(QFileInfo(datei).suffix()))
                    continue;
                try {
                    van::seite(word, registrierung, q.Pfad_Temp);
                    QString ordner = QDir::fromNativeSeparators(q.Archivordner);
                    // Avoids a doubled slash: "/bilder/" and "/a/1.jpg" give "/bilder/a/1.jpg". If
                    // neither has a slash, none is added.
                    if (datei.startsWith(QLatin1Char('/')) && ordner.endsWith(QLatin1Char('/')))
                        ordner.chop(1);
                    const QString pfad = ordner + datei;
                    if (QFileInfo(pfad).isFile())
                        word.Grafik_Einfuegen(pfad, false);
                    else
                        word.Text_Einfuegen(QStringLiteral("Anlage zu Vertrag konnte nicht gefunden werden"), 1);
                } catch (const std::exception &) {
                    // a file of the archive that cannot be inserted is left out
                }
                // Stands outside the try, so in mode 1 a missing or failed photo still counts as
                // the contract's one photo.
                if (nur_erstes)
                    break;
            }
        } else if (q.Gespeicherte) {
            for (const Objekt &o : q.Gespeicherte(id)) {
                if (!Ist_Foto(o.Typ))
                    continue;
                van::seite(word, registrierung, q.Pfad_Temp);
                van::gespeichertes_bild(word, o, q.Pfad_Temp);
                if (nur_erstes)
                    break;
            }
        }
    }
}

} // namespace qz::documents
