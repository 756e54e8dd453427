/*
 * Generates RTF documents from templates: it reads a template as lines, has Fueller replace the
 * placeholders, writes the result and optionally hands it to the word processor. Vorbereiten must
 * run first, since folders, variant text, standard pairs and clerk name are derived there and used
 * by the other methods. File errors are reduced to a Dateifehler, which Melde turns into a
 * message, while callers see an empty path or false. The log is a separate text file in the
 * temporary folder.
 */
#include "documents/ttexterzeugung.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "documents/rtftext.h"
#include "documents/tutilsword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace qz::documents {

namespace {

enum class Dateifehler { Keiner, Nicht_Gefunden, Zugriff_Verweigert, Anderer };

// Keiner shows nothing, so callers may pass every result on without testing it first. The template
// path appears only in the message for a missing file.
void Melde(Dateifehler fehler, const QString &vorlage)
{
    switch (fehler) {
    case Dateifehler::Keiner: return;
    case Dateifehler::Nicht_Gefunden:
        MessageDlg(QStringLiteral("Folgende Textvorlage wurde nicht gefunden:\r\r") + QDir::toNativeSeparators(vorlage)
                       + QStringLiteral("\r\rBitte kopieren Sie die Datei vom Installationsmedium\rin das "
                                        "Verzeichnis für die Textvorlagen."),
                   MessageType::Information, DialogButton::Ok);
        return;
    case Dateifehler::Zugriff_Verweigert:
        MessageDlg(QStringLiteral("Der Zugriff auf das gewünschte\r\rDokument ist nicht möglich."),
                   MessageType::Information, DialogButton::Ok);
        return;
    case Dateifehler::Anderer: TTexterzeugung::Show_Meldung_Dokument_aktiv(); return;
    }
}

// Every error other than missing permission counts as Anderer, which Melde reports as a document
// still open elsewhere.
Dateifehler Fehler_Von(const QFile &f)
{
    if (f.error() == QFileDevice::PermissionsError)
        return Dateifehler::Zugriff_Verweigert;
    return Dateifehler::Anderer;
}

// Existence is tested before opening so that a missing file gets its own message. zeilen is
// replaced only once the file is open; on failure it keeps its old content.
Dateifehler Lesen(const QString &pfad, QStringList &zeilen)
{
    QFile f(pfad);
    if (!QFileInfo(pfad).isFile())
        return Dateifehler::Nicht_Gefunden;
    if (!f.open(QIODevice::ReadOnly))
        return Fehler_Von(f);
    zeilen.clear();
    // RTF is 7-bit text with 8-bit bytes of its code page: read byte for byte
    QString text = QString::fromLatin1(f.readAll());
    // Dropping every carriage return makes CRLF and LF files split alike; the writer adds CRLF
    // again.
    text.remove(QLatin1Char('\r'));
    zeilen = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last element: "a\r\nb\r\n" splits into "a", "b" and "".
    // Only that one is dropped, and an empty file stays one empty line.
    if (zeilen.size() > 1 && zeilen.last().isEmpty())
        zeilen.removeLast();
    return Dateifehler::Keiner;
}

QByteArray Kodiert(const QString &zeile)
{
    QByteArray b;
    b.reserve(zeile.size());
    for (QChar c : zeile) {
        if (c.unicode() <= 0xFF)
            b += char(c.unicode());
        else
            b += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
    }
    return b;
}

} // namespace

void TTexterzeugung::Pruefe_Suchart(int suchart)
{
    if (Ableitungsart(suchart))
        throw Exception(QStringLiteral("Bei der Texterzeugung Sachwert-Marktanpssungsfunktion, Bodenpreisindex und "
                                       "Liegenschaftszinssatz müssen zusätzliche Informationen übergeben werden."));
}

void TTexterzeugung::Pruefe_SWManp(int suchart)
{
    if (suchart != 121)
        throw Exception(QStringLiteral("Dieser Aufruf ist nur für die Sachwert-Marktanpssungsfunktion zulässig."));
}

void TTexterzeugung::Pruefe_Ableitung(int suchart)
{
    if (suchart != 123 && suchart != 124 && suchart != 125)
        throw Exception(QStringLiteral("Dieser Aufruf ist nur für die Liegenschaftszinssatzfunktion & "
                                       "Bodenpreisindexableitung zulässig."));
}

// Dokumentvariante must be set before this call, because Variantentext is derived from it and Art
// looks the document kind up with that text. The folders are copied, so changing Einstellungen
// afterwards does not move them.
void TTexterzeugung::Vorbereiten(const Texteinstellungen &e)
{
    Einstellungen = e;
    Logfile_Aktiv = true;
    Pfad_Textvorlagen = e.Pfad_Textvorlagen;
    Pfad_Kaufpreisauskuenfte = e.Pfad_Kaufpreisauskuenfte;
    Pfad_Statistiken = e.Pfad_Statistiken;
    Pfad_Auswertungen = e.Pfad_Auswertungen;
    Pfad_Temp = e.Pfad_Temp;

    // Other variants, such as the list (3), have no variant text.
    if (Dokumentvariante == 1)
        Variantentext = QStringLiteral("intern");
    else if (Dokumentvariante == 2)
        Variantentext = QStringLiteral("extern");
    else
        Variantentext.clear();

    // templates write their header right-aligned; the pair turns it
    Kopfzeile_Rechts = QStringLiteral("{\\header \\pard\\plain \\s17\\qr\\");
    // The search text is the start of a right-aligned header and its replacement differs only in
    // \ql (left) or \qc (centred). Both end in the backslash of the next control word, which
    // therefore stays intact. Position 2 keeps the template's alignment and empties both.
    switch (e.Name_GAA_Position) {
    case 0: Kopfzeile_Ausrichtung = QStringLiteral("{\\header \\pard\\plain \\s17\\ql\\"); break;
    case 1: Kopfzeile_Ausrichtung = QStringLiteral("{\\header \\pard\\plain \\s17\\qc\\"); break;
    case 2:
        Kopfzeile_Rechts.clear();
        Kopfzeile_Ausrichtung.clear();
        break;
    default: break;
    }

    // Only trailing empty lines are dropped; gaps in between are kept. "A", "", "B" followed by
    // empty entries gives letzte = 2 and three lines, the middle one blank.
    int letzte = -1;
    for (int i = 0; i < int(e.Name_GAA.size()); ++i)
        if (!e.Name_GAA[i].isEmpty())
            letzte = i;
    Name_GAA.clear();
    for (int i = 0; i <= letzte; ++i)
        Name_GAA += RTF_Text(e.Name_GAA[i]) + QStringLiteral("\\line ");
    // Without any name one line break remains.
    if (letzte < 0)
        Name_GAA = QStringLiteral("\\line ");

    if (!e.Seitenzahl_Ja) {
        Seitenzahl.clear();
    } else if (e.Seitenzahl_Format >= 0 && e.Seitenzahl_Format <= 2) {
        // no font of its own: the number takes the font of the header it
        // stands in, as the word processor may have renumbered the fonts of
        // a document it saved (font 1 then being a symbol font)
        const QString seite = QStringLiteral(" }{\\field{\\*\\fldinst {\\fs16  PAGE }}");
        const QString ergebnis = QStringLiteral("{\\fldrslt {\\fs16\\lang1024 1}}}");
        const QString gesamt = QStringLiteral("{\\field{\\*\\fldinst {\\fs16  NUMPAGES }}");
        // The braces are deliberately unbalanced: seite first closes the template group around the
        // placeholder, and the text ends with one group open for the template's own brace to
        // close. "@SEITE_NR@" therefore has to stand inside a group, and a change to one fragment
        // must keep this count. In format 0 the open group is the field itself.
        Seitenzahl = RTF_Text(e.Seitenzahl_Text) + seite;
        // With the text "Seite", format 1 reads "Seite 1/1" and format 2 "Seite 1 von 1"; the
        // digits are placeholders until the word processor updates the fields.
        if (e.Seitenzahl_Format == 1)
            Seitenzahl += ergebnis + QStringLiteral("{\\fs16 /}") + gesamt + ergebnis + QStringLiteral("{\\fs16");
        else if (e.Seitenzahl_Format == 2)
            Seitenzahl += ergebnis + QStringLiteral("{\\fs16  von }") + gesamt + ergebnis + QStringLiteral("{\\fs16");
    }

    // The login is looked up among the abbreviations and the name taken from the same position. If
    // it is not listed, or the name list is shorter, the login itself serves as the name.
    const qsizetype k = e.Mitarbeiter_Kuerzel.indexOf(e.Benutzer);
    Bearbeiter_Name = k >= 0 && k < e.Mitarbeiter_Namen.size() ? e.Mitarbeiter_Namen.at(k) : e.Benutzer;
}

Dokumentart TTexterzeugung::Art() const
{
    return Dokumentart_Von(Suchart, Variantentext);
}

QString TTexterzeugung::Vorgabe_Dateipfad() const
{
    const Dokumentart a = Art();
    QString ordner;
    switch (a.Ordner) {
    case Dokumentordner::Keiner: return QString();
    case Dokumentordner::Kaufpreisauskuenfte: ordner = Pfad_Kaufpreisauskuenfte; break;
    case Dokumentordner::Statistiken: ordner = Pfad_Statistiken; break;
    case Dokumentordner::Auswertungen: ordner = Pfad_Auswertungen; break;
    }
    const QString benutzer = Einstellungen.Benutzer.isEmpty() ? QString() : Einstellungen.Benutzer + QLatin1Char(' ');
    // Only the file name is cleaned; cleaning the folder as well would replace its separators and
    // drive colon.
    return ordner + Dateiname_Bereinigen(benutzer + a.Dateiname);
}

// The values already contain control words, so they go in as RTF; as Text they would be escaped
// and show up as characters.
Tauschliste TTexterzeugung::Standardpaare() const
{
    return {TauschObjekt::RTF(Kopfzeile_Rechts, Kopfzeile_Ausrichtung),
            TauschObjekt::RTF(QStringLiteral("@NAME_GAA@"), Name_GAA),
            TauschObjekt::RTF(QStringLiteral("@SEITE_NR@"), Seitenzahl)};
}

// Each forbidden character becomes "_", so the length stays the same. Leading dots are replaced as
// well, while later ones stay and keep the extension: "..\a:b" first becomes ".._a_b", then
// "___a_b".
QString TTexterzeugung::Dateiname_Bereinigen(const QString &name)
{
    static const QRegularExpression verboten(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString r = name;
    r.replace(verboten, QStringLiteral("_"));
    for (qsizetype i = 0; i < r.size() && r.at(i) == QLatin1Char('.'); ++i)
        r[i] = QLatin1Char('_');
    return r;
}

// For single documents of a free selection the dialog path is ignored and the name is built from
// user and template, so Vorlagenname must be set before. User "ab" and template "X.rtf" give
// "Temp_ab_fr_Sel_X.rtf".
QString TTexterzeugung::Zieldatei_Fuer(const QString &dialogpfad) const
{
    if (!Freie_Selektion_Einzeldokumente)
        return dialogpfad;
    return Pfad_Temp
           + Dateiname_Bereinigen(QStringLiteral("Temp_") + Einstellungen.Benutzer + QStringLiteral("_fr_Sel_")
                                  + Vorlagenname);
}

// Both template members are set even when the file is missing. The plain concatenation relies on
// the folder ending with a separator.
bool TTexterzeugung::Vorlage_Vorhanden(const QString &vorlagenname)
{
    Vorlagenname = vorlagenname;
    Vorlagendatei = Pfad_Textvorlagen + vorlagenname;
    if (QFileInfo(Vorlagendatei).isFile())
        return true;
    Show_Meldung_Textvorlage_fehlt(vorlagenname);
    return false;
}

void TTexterzeugung::Show_Meldung_Textvorlage_fehlt(const QString &vorlagenname)
{
    MessageDlg(QStringLiteral("Die benötigte Textvorlage (\"") + vorlagenname
                   + QStringLiteral("\") wurde nicht gefunden.\r\rVermutlich ist die Dateiablage für die Textvorlagen "
                                    "nicht richtig eingestellt\r(siehe Menü \"Einstellungen / Pfadeinstellungen / "
                                    "Dateiablage / Dateiart Text\")\roder die Textvorlage ist nicht in der "
                                    "eingestellten Dateiablage."),
               MessageType::Information, DialogButton::Ok);
}

void TTexterzeugung::Show_Meldung_Dokument_aktiv()
{
    MessageDlg(QStringLiteral("Das gewünschte Dokument ist bereits im Hintergrund (z.B. in Word) aktiv.\r\rBevor Sie "
                              "ein neues Dokument erzeugen können, müssen Sie das\raktive Dokument schließen.\r\r\r"
                              "Hinweis für den Einsatz im Netzwerk:\r\rWenn Sie mit anderen Benutzern in einer "
                              "Netzwerkumgebung arbeiten,\rsollten Sie für die Benutzer unterschiedliche Dateiablagen "
                              "für die\rTemporärdateien einstellen  (Einstellungen / Dateiablage)."),
               MessageType::Information, DialogButton::Ok);
}

bool TTexterzeugung::Textvorlage_einlesen(QStringList &zeilen, const QString &pfad) const
{
    // Lesen leaves the list alone on failure, so clearing it here keeps old lines from reaching
    // the caller.
    zeilen.clear();
    const Dateifehler f = Lesen(pfad, zeilen);
    Melde(f, pfad);
    return f == Dateifehler::Keiner;
}

void TTexterzeugung::Seitenwechsel_einlesen()
{
    const QString pfad = Pfad_Textvorlagen + QStringLiteral("Seitenwechsel.rtf");
    QStringList zeilen;
    const Dateifehler f = Lesen(pfad, zeilen);
    // The missing file is handled before Melde to show its bare name instead of the full path.
    // After any failure Seitenwechsel_Text keeps its previous value.
    if (f == Dateifehler::Nicht_Gefunden) {
        MessageDlg(QStringLiteral("Folgende Textvorlage wurde nicht gefunden:\r\r\"Seitenwechsel.rtf\"\r\rBitte "
                                  "kopieren Sie die Datei vom Installationsmedium\rin das Verzeichnis für die "
                                  "Textvorlagen."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    Melde(f, pfad);
    if (f == Dateifehler::Keiner)
        Seitenwechsel_Text = zeilen.join(QString());
}

QString TTexterzeugung::Vorlage_Ausfuellen(const QString &vorlage, const QString &ziel, const Tauschliste &paare,
                                           bool oeffnen, bool zusammenfuehren)
{
    // the extension first, so that the free name is looked for on the file
    // that is written
    QString pfad = ziel;
    // The extension is appended, not exchanged: "Bericht.docx" becomes "Bericht.docx.rtf", and
    // "Liste.rtf1" becomes the "Liste.rtf1.rtf" that the merge expects.
    if (QFileInfo(pfad).suffix().toLower() != QStringLiteral("rtf"))
        pfad += QStringLiteral(".rtf");
    pfad = TUtilsWord::Freier_Dateiname(pfad);

    QStringList zeilen;
    // The template is read and filled before the target is opened, so an unreadable template
    // creates no output file.
    Dateifehler fehler = Lesen(vorlage, zeilen);
    if (fehler != Dateifehler::Keiner) {
        Melde(fehler, vorlage);
        return QString();
    }
    const QStringList ausgabe = Fueller.Fuellen(zeilen, paare);

    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Melde(Fehler_Von(f), vorlage);
        return QString();
    }
    for (const QString &z : ausgabe) {
        if (f.write(Kodiert(z) + "\r\n") < 0) {
            Melde(Fehler_Von(f), vorlage);
            return QString();
        }
    }
    // Closing writes out the buffered rest; the word processor would otherwise open an incomplete
    // file.
    f.close();
    if (oeffnen)
        return Oeffnen(pfad, zusammenfuehren);
    return pfad;
}

// Without merging, the photos are added first and the document is then shown, so the clerk sees
// the finished state. With merging, the word processor saves the intermediate file under its final
// name, and Anzeigen is not called.
QString TTexterzeugung::Oeffnen(const QString &ziel, bool zusammenfuehren)
{
    try {
        if (!zusammenfuehren) {
            if (Anlagen && Fotomodus > 0) {
                std::unique_ptr<TUtilsWord> word = TUtilsWord::Erzeugen();
                if (word->Dokument_Oeffnen(ziel, false)) {
                    Anlagen(*word, 0);
                    word->Datei_Speichern_unter(ziel);
                    word->Datei_Schliessen();
                }
                word->Word_Beenden(false);
            }
            if (Einstellungen.Word_Starten && Anzeigen)
                Anzeigen(ziel);
            return ziel;
        }
        std::unique_ptr<TUtilsWord> word = TUtilsWord::Erzeugen();
        if (!word->Dokument_Oeffnen(ziel, false))
            return ziel;
        QString endname = ziel;
        // "Liste.rtf1.rtf" becomes "Liste.rtf". Callers that merge must supply a name containing
        // ".rtf1.", because removing ziel below relies on the two names being different.
        endname.replace(QRegularExpression(QStringLiteral("\\.rtf1\\."), QRegularExpression::CaseInsensitiveOption),
                        QStringLiteral("."));
        word->Datei_Speichern_unter(endname);
        word->Datei_Schliessen();
        word->Word_Beenden(false);
        QFile::remove(ziel);
        return endname;
    } catch (const std::exception &e) {
        // The document was written before this method ran, so its path is still returned when the
        // word processor fails.
        ShowMessage(QStringLiteral("Fehler beim Aufruf der Textverarbeitung!\r\n") + Meldung_Von(e));
        return ziel;
    }
}

// Truncates the log of the previous run and sets Logfile, without which Schreibe_Logfile writes
// nothing. The user name in the file name keeps users of a shared temporary folder apart.
void TTexterzeugung::Logfile_Oeffnen()
{
    if (!Logfile_Aktiv)
        return;
    Logfile = Pfad_Temp
              + Dateiname_Bereinigen(QStringLiteral("Logfile_Temp_") + Einstellungen.Benutzer
                                     + QStringLiteral("_Textausgabe.txt"));
    QDir().mkpath(QFileInfo(Logfile).absolutePath());
    QFile f(Logfile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.close();
    Schreibe_Logfile(QStringLiteral("Logfile öffnen"));
}

// Adds only a closing entry: no file is held open between entries, and Logfile stays set.
void TTexterzeugung::Logfile_Schliessen()
{
    Schreibe_Logfile(QStringLiteral("Logfile schliessen"));
}

void TTexterzeugung::Schreibe_Logfile(const QString &text)
{
    if (!Logfile_Aktiv || Logfile.isEmpty())
        return;
    // Opened and closed for each entry, so what was logged is in the file even if the generation
    // stops later.
    QFile f(Logfile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(text.toUtf8() + "\r\n\r\n");
}

} // namespace qz::documents
