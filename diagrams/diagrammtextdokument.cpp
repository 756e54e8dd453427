/*
 * Builds the RTF report of a diagram from a template. Statistiktext and Kriterientext produce RTF
 * fragments, Platzhalter pairs them and the user's data with the placeholders, and
 * Dokument_Schreiben copies the template line by line into the target with the pairs applied.
 * Bild_Einfuegen then works on the written file, so it has to come after that. The remaining
 * functions supply the template, the target name and the picture folder.
 */
#include "diagrams/diagrammtextdokument.h"

#include "core/dialogs.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/tutilsword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Q_INIT_RESOURCE has to be used outside any namespace, which is why this function stands at
// global scope.
static void Diagrammvorlagen_Laden()
{
    Q_INIT_RESOURCE(diagrammvorlagen);
}

namespace qz::diagrams {

using qz::documents::RTF_Text;
using qz::documents::TauschObjekt;

namespace {

QString Kennwertzeile(const Kennwert &k)
{
    return QStringLiteral("   ") + RTF_Text(k.Merkmal) + QStringLiteral(" = ") + RTF_Text(k.Ergebnis)
           + QStringLiteral("\\par ");
}

QString Kopf(const Kennwertgruppe &g)
{
    return QStringLiteral("\\par \\b ") + RTF_Text(g.Wert) + QStringLiteral("\\b0 \\par ");
}

void Meldung_Vorlage_Fehlt(const QString &Vorlage)
{
    MessageDlg(QStringLiteral("Folgende Textvorlage wurde nicht gefunden:\r\r") + QDir::toNativeSeparators(Vorlage)
                   + QStringLiteral("\r\rBitte kopieren Sie die Datei vom Installationsmedium\rin das Verzeichnis "
                                    "für die Textvorlagen."),
               MessageType::Information, DialogButton::Ok);
}

// Returns false in every case, so that a caller can report and leave in one statement. Errors
// other than the missing template and denied access end in the message about a document in use.
bool Schreibfehler(const QFileDevice &f, const QString &Vorlage)
{
    if (f.error() == QFileDevice::OpenError && !QFileInfo::exists(f.fileName()) && f.fileName() == Vorlage)
        Meldung_Vorlage_Fehlt(Vorlage);
    else if (f.error() == QFileDevice::PermissionsError)
        MessageDlg(QStringLiteral("Der Zugriff auf das gewünschte\r\rDokument ist nicht möglich."),
                   MessageType::Information, DialogButton::Ok);
    else
        qz::documents::TTexterzeugung::Show_Meldung_Dokument_aktiv();
    return false;
}

} // namespace

QString Statistiktext(const QList<Kennwertgruppe> &Baum)
{
    QString t;
    for (qsizetype i = 0; i < Baum.size(); ++i) {
        const Kennwertgruppe &g = Baum[i];
        // The first group is the total: only its first result is printed, and without results its
        // heading is left out too. The other groups print their heading and all their results.
        if (i == 0) {
            if (!g.Kinder.isEmpty())
                t += Kopf(g) + Kennwertzeile(g.Kinder.first());
            continue;
        }
        t += Kopf(g);
        for (const Kennwert &k : g.Kinder)
            t += Kennwertzeile(k);
    }
    return t;
}

QString Kriterientext(const QStringList &Beschriftungen, const QStringList &Texte)
{
    QStringList l;
    // The captions set the number of entries: a caption without a text gets an empty one, and
    // surplus texts are ignored.
    for (qsizetype i = 0; i < Beschriftungen.size(); ++i)
        l << QStringLiteral("\\b ") + RTF_Text(Beschriftungen[i]) + QStringLiteral("\\b0  ")
                 + RTF_Text(i < Texte.size() ? Texte[i] : QString());
    return l.join(QStringLiteral("; "));
}

QString Operatorenzeile()
{
    // The four backslashes in the source become two in the RTF, which shows them as a single one.
    return QStringLiteral("\\b Logische Operatoren: \\b0 ODER (Tastatursymbol < | >), NICHT (Tastatursymbol < \\\\ >), "
                          "VON BIS (Tastatursymbol < : >)");
}

QString Zieldatei(const QString &Eingabe)
{
    // The comparison is case-sensitive: "Bericht" becomes "Bericht.rtf", and "Bericht.RTF" becomes
    // "Bericht.RTF.rtf".
    return Eingabe.endsWith(QStringLiteral(".rtf")) ? Eingabe : Eingabe + QStringLiteral(".rtf");
}

QString Vorgabe_Zieldatei(const qz::documents::Texteinstellungen &Einstellungen)
{
    // Only the file name is cleaned. The folder goes in front as it is and must bring its closing
    // separator, since none is added.
    return Einstellungen.Pfad_Auswertungen
           + qz::documents::TTexterzeugung::Dateiname_Bereinigen(Einstellungen.Benutzer + QLatin1Char(' ')
                                                                 + kProtokollvorlage);
}

qz::documents::Tauschliste Platzhalter(const qz::documents::Texteinstellungen &Einstellungen, const QString &Statistik,
                                       const QString &Kriterien, const QDate &Heute)
{
    qz::documents::TTexterzeugung t;
    // The settings must be applied before the standard pairs and the clerk's name are taken from
    // t.
    t.Vorbereiten(Einstellungen);
    const qz::documents::Tauschliste standard = t.Standardpaare();
    qz::documents::Tauschliste l;
    l << TauschObjekt::RTF(QStringLiteral("@TEXT@"), Statistik)
      << TauschObjekt::RTF(QStringLiteral("@SEL_DATUM@"), Heute.toString(QStringLiteral("dd.MM.yyyy")))
      << TauschObjekt::RTF(QStringLiteral("@SEL_NAME@"), RTF_Text(t.Bearbeiter_Name))
      << TauschObjekt::RTF(QStringLiteral("@SEL_AZ@"), QString());
    l << standard;
    // The pairs are applied in turn, so a later pair also acts on text inserted by an earlier one.
    // With the criteria last, a placeholder name typed as a search term stays as typed.
    l << TauschObjekt::RTF(QStringLiteral("@SELEKTIONSKRITERIEN@"),
                           Kriterien + QStringLiteral("\\par \\par ") + Operatorenzeile());
    return l;
}

void Vorlage_Bereitstellen(const QString &Ordner)
{
    // The static initialiser registers the resource once per program run, before the copy below
    // needs it.
    static const bool geladen = [] {
        Diagrammvorlagen_Laden();
        return true;
    }();
    (void)geladen;
    const QString ziel = Ordner + kProtokollvorlage;
    // A template already in the folder is left alone, so local changes to it survive.
    if (Ordner.isEmpty() || QFileInfo::exists(ziel))
        return;
    QDir().mkpath(Ordner);
    // A file copied out of the Qt resources is read-only, so the owner is given the right to
    // write.
    if (QFile::copy(QStringLiteral(":/diagramme/") + kProtokollvorlage, ziel))
        QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner);
}

QString Vorlage_Pruefen(const QString &Ordner)
{
    const QString vorlage = Ordner + kProtokollvorlage;
    if (QFileInfo(vorlage).isFile())
        return vorlage;
    qz::documents::TTexterzeugung::Show_Meldung_Textvorlage_fehlt(kProtokollvorlage);
    return QString();
}

bool Dokument_Schreiben(const QString &Vorlage, const QString &Ziel, const qz::documents::Tauschliste &Paare)
{
    QDir().mkpath(QFileInfo(Ziel).absolutePath());
    // The template is opened before the target is touched, so a missing template leaves an
    // existing document as it was.
    QFile quelle(Vorlage);
    if (!quelle.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(Vorlage)) {
            Meldung_Vorlage_Fehlt(Vorlage);
            return false;
        }
        return Schreibfehler(quelle, Vorlage);
    }
    QFile ziel(Ziel);
    if (ziel.exists())
        ziel.setPermissions(ziel.permissions() | QFileDevice::WriteOwner);
    if (!ziel.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Schreibfehler(ziel, Vorlage);
    while (!quelle.atEnd()) {
        QByteArray roh = quelle.readLine();
        QByteArray ende;
        // The line end is cut off and later written back byte for byte, so "\r\n" stays "\r\n". As
        // the work goes line by line, a placeholder broken over two lines is not found.
        while (!roh.isEmpty() && (roh.endsWith('\n') || roh.endsWith('\r'))) {
            ende.prepend(roh.back());
            roh.chop(1);
        }
        // Latin-1 maps each byte to the character of the same number and back, so the template's
        // code page 1252 bytes come through unchanged. Inserted text beyond that range must
        // already be escaped.
        QString zeile = QString::fromLatin1(roh);
        for (const TauschObjekt &p : Paare)
            if (!p.Platzhalter.isEmpty())
                zeile.replace(p.Platzhalter, p.Wert);
        zeile = qz::documents::Ansicht_Umschreiben(zeile);
        // every value is escaped to 7-bit RTF, the template is code page 1252
        if (ziel.write(zeile.toLatin1() + ende) < 0)
            return Schreibfehler(ziel, Vorlage);
    }
    // QFile buffers its output, so a full disk may show only when the buffer is flushed.
    if (!ziel.flush())
        return Schreibfehler(ziel, Vorlage);
    return true;
}

QString Bildordner(const qz::documents::Texteinstellungen &Einstellungen, const QString &Programmordner)
{
    QString ordner = Einstellungen.Pfad_Temp;
    // A folder of blanks counts as not set. On Windows "C:\Temp" is returned as "C:/Temp/", so a
    // file name can be appended directly.
    if (ordner.trimmed().isEmpty())
        ordner = QDir(Programmordner).filePath(QStringLiteral("Temp"));
    ordner = QDir::fromNativeSeparators(ordner);
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    QDir().mkpath(ordner);
    return ordner;
}

bool Bild_Einfuegen(qz::documents::TUtilsWord &Word, const QString &Ziel, const QString &Bild)
{
    // the word processor works unseen: a document left open in it would be
    // closed unsaved, so the picture is always saved into the file
    if (!Word.Dokument_Oeffnen(Ziel, false))
        return false;
    Word.Dokumentanfang();
    Word.Dokumentanfang();
    Word.Platzhalter_Entfernen(QStringLiteral("@DIAGRAMM@"));
    // The placeholder is removed even when there is no picture, so the document then simply has
    // none and the result is still true.
    if (!Bild.isEmpty() && QFileInfo::exists(Bild))
        Word.Grafik_Einfuegen(Bild, false);
    Word.Datei_Speichern_unter(Ziel);
    Word.Datei_Schliessen();
    Word.Word_Beenden(false);
    return true;
}

} // namespace qz::diagrams
