/*
 * Builds one word-processor document from filled letters, questionnaires, equipment tables and
 * extracts, or from filled waiver declarations. For letters the parts of the contracts are first
 * resolved to template paths and checked together; only then does a session start. Letters,
 * questionnaires and declarations are filled into a temporary file and inserted at once, while
 * tables and extracts are inserted as they are. Session and pending page break live in Lauf:
 * Starten must precede insertions, Abschliessen saves and ends the session, and Ausfuehren turns a
 * failure into an empty path. Only a non-empty path leads to the contracts being handed on for
 * stamping.
 */
#include "documents/formbrieferzeugung.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/ttexterzeugung.h"
#include "documents/tutilsword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qz::documents {

namespace {

// The temporary names are the same for each contract, so a filled file has to be inserted before
// the next Fuellen with that name. The frame file has a name of its own because it is the source
// of a filling while the other two are targets.
const QString kTempAnschreiben = QStringLiteral("Temp_Anschreiben.rtf");
const QString kTempFragebogen = QStringLiteral("Temp_Fragebogen.rtf");
const QString kTempRahmen = QStringLiteral("Temp_Formbriefrahmen.rtf");

// A failure whose message was shown already.
struct Gemeldet { };

// The styles the font settings define, with their section.
const struct {
    // Read back with fromUtf8, because names such as "Überschrift 1" hold umlauts.
    const char *Vorlage;
    // Header and footer styles both point to the section "Kopfzeile", so one font setting governs
    // the two.
    const char *Abschnitt;
} kFormatvorlagen[] = {
    {"Standard", "Standardtext"},       {"Verzeichnis 2", "Inhaltsverzeichnis"},
    {"Überschrift 1", "Überschrift 1"}, {"Überschrift 2", "Überschrift 2"},
    {"Überschrift 3", "Überschrift 3"}, {"Überschrift 4", "Überschrift 4"},
    {"Kopfzeile", "Kopfzeile"},         {"Fußzeile", "Kopfzeile"},
};

// True when no template stands behind the path: it is empty, or its file name is one of the three
// marker texts. Only the file name is compared, so a folder in front of a marker makes no
// difference.
bool Markiert(const QString &pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    return pfad.isEmpty() || name == Formbriefe::kNochZuErmitteln || name == Formbriefe::kFehltNoch
           || name == Formbriefe::kArtLeer;
}

// Register number as shown to the clerk: Reg_Nr "12a" and Reg_Jahr "2020" give "12a/2020".
QString Nummer(const Formbriefe::Vertrag &v)
{
    return v.Reg_Nr + QLatin1Char('/') + v.Reg_Jahr;
}

} // namespace

// State of one run. It holds only references to the text generator and the sources, so it must not
// outlive the call that made it. The session pointer stays null until Starten, which is how
// Ausfuehren knows whether there is a session to end.
struct Formbrieferzeugung::Lauf {
    TTexterzeugung &t;
    const Quellen &q;
    std::unique_ptr<TUtilsWord> word;
    // A break that is owed but not written. Vor_Teil writes it when another part really follows,
    // so the last part leaves no break behind it.
    bool seitenwechselOffen = false;

    // The word processor with the document template of the folder, or with
    // an empty document after the warning.
    void Starten()
    {
        // Stored before anything below can fail, so that Ausfuehren finds the session and ends it.
        word = q.Word ? q.Word() : TUtilsWord::Erzeugen();
        const QString dot = Formbrieferzeugung::Datei_im_Ordner(t.Pfad_Textvorlagen, Formbriefe::kWordvorlage);
        if (QFileInfo::exists(dot)) {
            // A refused opening counts as reported already: Gemeldet ends the run without a second
            // message, unlike the exception further down, whose text Ausfuehren shows.
            if (!word->Dokument_Oeffnen(dot, false))
                throw Gemeldet {};
        } else {
            MessageDlg(QStringLiteral("Die Dokumentenvorlage \r\r\"") + QDir::toNativeSeparators(dot)
                           + QStringLiteral("\"\r\rwurde nicht gefunden.\r\rDie Texterzeugung wird mit der "
                                            "Dokumentenvorlage \"normal.dot\" gestartet."),
                       MessageType::Warning, DialogButton::Ok);
            if (!word->Word_Verbinden())
                throw Textverarbeitungsfehler(QStringLiteral("Die Textverarbeitung kann nicht gestartet werden."));
            word->Datei_Neu();
        }
        word->Dokumentanfang();
        word->Word_Verbergen();
    }

    // Saves the document (a cancelled one with the prefix "Abgebrochen_"),
    // ends the session and shows the document; the path saved.
    QString Abschliessen(const QString &ziel, bool bereinigen, const std::function<void()> &formatvorlagen)
    {
        // Only the ending rtf is accepted, in either case: "Brief.doc" becomes "Brief.doc.rtf",
        // while "Brief.RTF" stays as it is.
        QString zieldatei = ziel;
        if (QFileInfo(zieldatei).suffix().toLower() != QLatin1String("rtf"))
            zieldatei += QStringLiteral(".rtf");
        // Stays empty after a cancelled run even though a file is written, so callers take it as
        // nothing saved and stamp no contract.
        QString gespeichert;
        if (t.Abbruch) {
            Zeige(QStringLiteral("Schließen & Beenden"));
            const QFileInfo info(zieldatei);
            // The cancelled document lands beside the target: "Briefe.rtf" becomes
            // "Abgebrochen_Briefe.rtf".
            word->Datei_Speichern_unter(info.dir().filePath(QStringLiteral("Abgebrochen_") + info.fileName()));
            word->Datei_Schliessen();
        } else {
            Zeige(QStringLiteral("Einfügen: Formatvorlagen"));
            word->Dokumentanfang();
            // The styles are set only now, when the parts are all in the document.
            if (formatvorlagen)
                formatvorlagen();
            // In a contract run, letters, questionnaires and tables write their page break
            // directly after themselves, so the end needs tidying. After an extract the break is
            // only pending, and the letter run passes false when extracts were chosen.
            if (bereinigen)
                word->Dokumentende_Bereinigen(2, false);
            // The name may change here, so folder, progress text and the returned path are all
            // taken from the new value and not from ziel.
            zieldatei = TUtilsWord::Freier_Dateiname(zieldatei);
            QDir().mkpath(QFileInfo(zieldatei).absolutePath());
            Zeige(QStringLiteral("Speichern: ") + QFileInfo(zieldatei).fileName());
            word->Datei_Speichern_unter(zieldatei);
            gespeichert = zieldatei;
        }
        // the session's office runs hidden: the document is shown in the
        // desktop's word processor once the session let go of it
        word->Word_Beenden(false);
        Zeige(QStringLiteral("Fertig"));
        if (!gespeichert.isEmpty() && t.Einstellungen.Word_Starten && t.Anzeigen && QFileInfo::exists(gespeichert))
            t.Anzeigen(gespeichert);
        return gespeichert;
    }

    // Runs the work; a failure is reported and the session ended.
    QString Ausfuehren(const std::function<QString()> &arbeit)
    {
        // Gemeldet is not derived from std::exception and therefore needs its own, silent handler.
        // Both kinds of failure then go on to the clean-up below and return an empty path.
        try {
            return arbeit();
        } catch (const Gemeldet &) {
        } catch (const std::exception &e) {
            ShowMessage(QStringLiteral("Fehler beim Aufruf der Textverarbeitung!\r\n") + Meldung_Von(e));
        }
        // The pointer is still null when creating the session itself failed. An error while ending
        // the session is swallowed, so the clerk sees only the message of the first failure.
        if (word) {
            try {
                word->Word_Beenden(false);
            } catch (const std::exception &) { }
        }
        return QString();
    }

    void Zeige(const QString &text) const
    {
        if (q.Fortschritt)
            q.Fortschritt(text);
    }

    // The page break a part asked for, before the next part.
    void Vor_Teil()
    {
        // Must run before the insertion it belongs to; the flag is cleared in either case, so one
        // request gives at most one break.
        if (seitenwechselOffen)
            word->Seitenwechsel_Einfuegen();
        seitenwechselOffen = false;
    }

    void Einfuegen(const QString &pfad, const QString &anzeige)
    {
        // Tested before Vor_Teil, so a missing file does not leave a page break in the document.
        if (!QFileInfo(pfad).isFile()) {
            QStringList zeilen;
            t.Textvorlage_einlesen(zeilen, pfad); // its message of the missing template
            throw Gemeldet {};
        }
        Vor_Teil();
        Zeige(QStringLiteral("Einfügen: ") + anzeige);
        if (!word->Datei_Einfuegen(pfad))
            throw Textverarbeitungsfehler(QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(pfad)
                                          + QStringLiteral("\" kann nicht eingefügt werden."));
    }

    // A template filled into a temporary file of the temporary folder; a
    // template without its document frame (a part of a document) gets one.
    QString Fuellen(const QString &vorlage, const QString &tempname, const Tauschliste &paare)
    {
        QString quelle = vorlage;
        QFile f(vorlage);
        // A template that cannot be opened is passed on unchanged, which leaves the outcome to
        // Vorlage_Ausfuellen below.
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray inhalt = f.readAll();
            f.close();
            // White space before the RTF header is tolerated; other content counts as a bare part
            // and is wrapped.
            if (!inhalt.trimmed().startsWith("{\\rtf")) {
                // The wrapped copy goes to the temporary folder, so the template itself is never
                // changed.
                quelle = t.Pfad_Temp + kTempRahmen;
                QDir().mkpath(t.Pfad_Temp);
                QFile rahmen(quelle);
                if (!rahmen.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw Textverarbeitungsfehler(QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(quelle)
                                                  + QStringLiteral("\" kann nicht geschrieben werden."));
                // Opens the RTF group and leaves it open for the content. Sizes are in twips, 1440
                // to the inch: 11906 by 16838 is A4, 1418 is a left margin of about 2.5 cm and
                // 1134 about 2 cm. The font table gives the part's \f0 and \f1 something to refer
                // to.
                rahmen.write("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\r\n"
                             "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
                             "\\paperw11906\\paperh16838\\margl1418\\margr1134\\margt1134\\margb1134\r\n");
                rahmen.write(inhalt);
                // Closes the group opened by the header above; without this brace the RTF would be
                // incomplete.
                rahmen.write("\r\n}\r\n");
            }
        }
        // The filler belongs to the text generator and is shared by successive fillings, so
        // entries of the previous one have to go first. The loop needs the reference to empty the
        // lists themselves and not copies.
        for (QStringList &l : t.Fueller.Listen)
            l.clear();
        const QString pfad = t.Vorlage_Ausfuellen(quelle, t.Pfad_Temp + tempname, paare, false, false);
        // An empty path is treated as a failure already shown, so the run ends without another
        // message.
        if (pfad.isEmpty())
            throw Gemeldet {};
        return pfad;
    }
};

// The text generator and the action are kept as references and must outlive this object; the
// letterhead is copied.
Formbrieferzeugung::Formbrieferzeugung(TTexterzeugung &t, const Formbriefe::Aktion &aktion,
                                       const Formbriefe::Briefkopf &kopf)
    : m_t(t)
    , m_aktion(aktion)
    , m_kopf(kopf)
{ }

// The exact name wins; otherwise the folder is searched without regard to case, so asking for
// "Brief.RTF" finds "brief.rtf" and returns the spelling on disk. The folder must end with a
// separator, as the two are simply joined. If nothing matches, the path asked for comes back, so a
// later message can name it.
QString Formbrieferzeugung::Datei_im_Ordner(const QString &ordner, const QString &name)
{
    const QString pfad = ordner + name;
    if (name.isEmpty() || QFileInfo::exists(pfad))
        return pfad;
    const QFileInfo info(pfad);
    const QDir dir = info.dir();
    for (const QString &e : dir.entryList(QDir::Files))
        if (e.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return pfad;
}

QStringList Formbrieferzeugung::Mitgelieferte()
{
    // the shipped templates the letters name (a name may differ in case)
    const QStringList vorlagen = Formbriefe::Vorlagen();
    // Spelling and order are those of the shipped set, not those the letters use.
    QStringList namen;
    for (const QString &n : Mitgelieferte_Vorlagen::Namen())
        if (vorlagen.contains(n, Qt::CaseInsensitive))
            namen << n;
    return namen;
}

bool Formbrieferzeugung::Vorlagen_Vorhanden(const QStringList &vorlagen)
{
    // each template once, however many contracts name it
    QStringList genannt = vorlagen;
    genannt.removeDuplicates();
    QStringList fehlend;
    // Empty entries stand for parts not wanted. A path that leads to a folder counts as missing,
    // because a regular file is required.
    for (const QString &v : std::as_const(genannt))
        if (!v.isEmpty() && !QFileInfo(v).isFile())
            fehlend << v;
    if (fehlend.isEmpty())
        return true;
    QStringList namen;
    for (const QString &f : fehlend)
        namen << QDir::toNativeSeparators(f);
    MessageDlg((fehlend.size() == 1 ? QStringLiteral("Folgende Textvorlage wurde nicht gefunden:\r\r")
                                    : QStringLiteral("Folgende Textvorlagen wurden nicht gefunden:\r\r"))
                   + namen.join(QLatin1Char('\r'))
                   + QStringLiteral("\r\rEs wurde kein Dokument erzeugt und kein Vertrag als versandt vermerkt. "
                                    "Bitte kopieren Sie die Datei vom Installationsmedium\rin das Verzeichnis für "
                                    "die Textvorlagen."),
               MessageType::Information, DialogButton::Ok);
    return false;
}

// Has to be called once per contract in their order, because tabelle and fragen are changed here
// and carry over to the next call. A part that is not wanted, or whose questionnaire or table is
// only a marker, stays empty and is skipped later.
Formbrieferzeugung::Teile Formbrieferzeugung::Teile_des_Vertrags(const Formbriefe::Vertrag &v, const Auswahl &w,
                                                                 const Quellen &q, QString &tabelle, bool &fragen)
{
    // Without a table per contract, tabelle keeps the clerk's choice throughout the run.
    if (m_aktion.Tabelle_je_Vertrag) {
        if (v.Gebaeudeklasse.isEmpty() || v.Gebaeudeart.isEmpty()) {
            if (w.Ausstattung) {
                // Once the clerk has declined, fragen stays false and the short circuit keeps the
                // question from appearing for later contracts.
                if (fragen && q.Weiter_Fragen)
                    fragen = q.Weiter_Fragen(QStringLiteral("Zur Reg.-Nr. ") + Nummer(v)
                                             + QStringLiteral(" ist keine Gebäudeart bzw. keine Nutzungsgruppe "
                                                              "eingetragen.\r\rEs kann daher keine "
                                                              "Ausstattungstabelle zugeordnet werden.\r\rSoll diese "
                                                              "Meldung bei weiteren Reg.Nr. die über keinen "
                                                              "entsprechenden Eintrag\rverfügen angezeigt werden?"));
                // The marker replaces the table carried over from an earlier contract, so Markiert
                // below drops the table for this contract.
                tabelle = Formbriefe::kArtLeer;
            }
        } else {
            const QString datei =
                Formbriefe::Ausstattungstabelle(v.NHK_Basis, v.Gebaeudeart, v.Gebaeudeklasse, QString());
            if (!datei.isEmpty())
                tabelle = Datei_im_Ordner(m_t.Pfad_Textvorlagen, datei);
        }
    }
    Teile t;
    if (w.Anschreiben)
        t.Anschreiben = w.Anschreiben_Datei;
    if (w.Fragebogen) {
        QString bogen = w.Fragebogen_Datei;
        // The kind of contract decides only when the clerk did not pick a questionnaire and the
        // letter is not for an authority. If the kind has no questionnaire of its own, the one
        // from the selection remains.
        if (!w.Fragebogen_Gewaehlt && m_aktion.Behoerde == 0) {
            const QString eigen = Formbriefe::Fragebogen_der_Art(v.Teilmarkt_Text, v.Objektart_Text, {});
            if (!eigen.isEmpty())
                bogen = Datei_im_Ordner(m_t.Pfad_Textvorlagen, eigen);
        }
        if (!Markiert(bogen))
            t.Fragebogen = bogen;
    }
    // The choice is tested again because tabelle is also updated when no tables are wanted.
    if (w.Ausstattung && !Markiert(tabelle))
        t.Tabelle = tabelle;
    if (w.Auszug)
        t.Auszug = w.Auszug_Datei;
    return t;
}

QString Formbrieferzeugung::Erzeuge_Gesamtes_Dokument(Quelle quelle, const Auswahl &w, const Quellen &q,
                                                      const QString &ziel)
{
    Formbriefe::Paare p;
    // Returns a function that Abschliessen calls later. It refers to the run by reference, so it
    // may be used only while that run exists.
    const auto formatvorlagen = [&](Lauf &l) {
        return [&w, &q, &l] {
            if (w.Schrift_Anwenden && q.Schriftart)
                for (const auto &f : kFormatvorlagen) {
                    const Schrift s = q.Schriftart(QString::fromUtf8(f.Abschnitt));
                    l.word->Formatvorlage_aus_Schrift(QString::fromUtf8(f.Vorlage), s.Art, s.Grad, s.Schnitt);
                }
        };
    };
    // Blank forms read no contract, so nothing is stamped on this path.
    if (quelle == Quelle::Leer) {
        Teile t;
        t.Anschreiben = w.Anschreiben ? w.Anschreiben_Datei : QString();
        t.Fragebogen = w.Fragebogen && !Markiert(w.Fragebogen_Datei) ? w.Fragebogen_Datei : QString();
        t.Tabelle = w.Ausstattung && !Markiert(w.Ausstattung_Datei) ? w.Ausstattung_Datei : QString();
        t.Auszug = w.Auszug ? w.Auszug_Datei : QString();
        if (!Vorlagen_Vorhanden({t.Anschreiben, t.Fragebogen, t.Tabelle, t.Auszug}))
            return QString();
        Lauf l {m_t, q, nullptr};
        return l.Ausfuehren([&]() -> QString {
            l.Starten();
            if (!t.Anschreiben.isEmpty()) {
                Formbriefe::Leerer_Brief(p, m_kopf);
                const QString datei = l.Fuellen(t.Anschreiben, kTempAnschreiben, p.Liste());
                l.Einfuegen(datei, kTempAnschreiben);
                l.word->Seitenwechsel_Einfuegen();
            }
            if (!t.Fragebogen.isEmpty()) {
                Formbriefe::Leerer_Fragebogen(p, m_kopf);
                const QString datei = l.Fuellen(t.Fragebogen, kTempFragebogen, p.Liste(true));
                l.Einfuegen(datei, kTempFragebogen);
                l.word->Seitenwechsel_Einfuegen();
            }
            if (!t.Tabelle.isEmpty()) {
                l.Einfuegen(t.Tabelle, QFileInfo(t.Tabelle).fileName());
                l.word->Zeichen_Loeschen();
                if (w.Auszug)
                    l.word->Seitenwechsel_Einfuegen();
            }
            if (!t.Auszug.isEmpty()) {
                l.Einfuegen(t.Auszug, QFileInfo(t.Auszug).fileName());
                l.word->Zeichen_Loeschen();
            }
            return l.Abschliessen(ziel, !w.Auszug, formatvorlagen(l));
        });
    }

    // every contract's parts are known before anything is written: a
    // missing template is named before the run, which then writes nothing
    QList<std::pair<Formbriefe::Vertrag, Teile>> plan;
    // A working copy of the clerk's choice, since Teile_des_Vertrags overwrites it from contract
    // to contract.
    QString tabelle = w.Ausstattung_Datei;
    bool fragen = true;
    const bool gehabt = q.Vertraege([&](const Formbriefe::Vertrag &v) {
        if (m_t.Abbruch)
            return false;
        plan.append(std::make_pair(v, Teile_des_Vertrags(v, w, q, tabelle, fragen)));
        // Tested again because a cancel may have come in while the parts were being determined.
        return !m_t.Abbruch;
    });
    if (!gehabt || m_t.Abbruch || plan.isEmpty())
        return QString();
    QStringList vorlagen;
    // Templates repeat from contract to contract and may be empty; Vorlagen_Vorhanden copes with
    // both.
    for (const auto &[v, t] : plan)
        vorlagen << t.Anschreiben << t.Fragebogen << t.Tabelle << t.Auszug;
    if (!Vorlagen_Vorhanden(vorlagen))
        return QString();

    // Declared outside the run because it is needed after the document is saved.
    QList<Formbriefe::Vertrag> geschrieben;
    Lauf l {m_t, q, nullptr};
    const QString pfad = l.Ausfuehren([&]() -> QString {
        l.Starten();
        for (const auto &[v, t] : plan) {
            // Leaves the loop but not the run: Abschliessen still saves what was inserted, under
            // the name for cancelled documents.
            if (m_t.Abbruch)
                break;
            bool eingefuegt = false;
            if (!t.Anschreiben.isEmpty() && !m_t.Abbruch) {
                l.Zeige(QStringLiteral("SuE Anschreiben: ") + Nummer(v));
                // No value means the letter is not for an authority; an empty text means an
                // authority is meant but its address is not known.
                std::optional<QString> behoerde;
                if (m_aktion.Behoerde != 0)
                    behoerde = q.Behoerde ? q.Behoerde(v, m_aktion.Behoerde) : QString();
                Formbriefe::Brief(p, v, m_kopf, q.Heute, behoerde);
                const QString datei = l.Fuellen(t.Anschreiben, kTempAnschreiben, p.Liste());
                l.Einfuegen(datei, Nummer(v) + QLatin1Char(' ') + kTempAnschreiben);
                l.word->Seitenwechsel_Einfuegen();
                eingefuegt = true;
            }
            if (!t.Fragebogen.isEmpty() && !m_t.Abbruch) {
                l.Zeige(QStringLiteral("SuE Fragebogen: ") + Nummer(v));
                Formbriefe::Fragebogen(p, v, m_kopf);
                const QString datei = l.Fuellen(t.Fragebogen, kTempFragebogen, p.Liste(true));
                l.Einfuegen(datei, Nummer(v) + QLatin1Char(' ') + kTempFragebogen);
                l.word->Seitenwechsel_Einfuegen();
                eingefuegt = true;
            }
            if (!t.Tabelle.isEmpty() && !m_t.Abbruch) {
                l.Einfuegen(t.Tabelle, Nummer(v) + QLatin1Char(' ') + QFileInfo(t.Tabelle).fileName());
                l.word->Seitenwechsel_Einfuegen();
                eingefuegt = true;
            }
            if (!t.Auszug.isEmpty() && !m_t.Abbruch) {
                l.Einfuegen(t.Auszug, Nummer(v) + QLatin1Char(' ') + QFileInfo(t.Auszug).fileName());
                // the break follows only when another contract comes
                l.seitenwechselOffen = true;
                eingefuegt = true;
            }
            // A contract that had no part at all is left out and so is not stamped.
            if (eingefuegt)
                geschrieben << v;
        }
        return l.Abschliessen(ziel, !w.Auszug, formatvorlagen(l));
    });
    // the dispatch is stamped only in the contracts whose letters the saved
    // document holds (a cancelled or failed run saved none)
    if (!pfad.isEmpty() && !geschrieben.isEmpty() && q.Vermerken)
        q.Vermerken(geschrieben);
    return pfad;
}

QString Formbrieferzeugung::Erzeuge_Vorkaufverzichtserklaerung(Quelle quelle, const QString &vorlage, const Quellen &q,
                                                               const QString &ziel)
{
    QStringList zeilen;
    // The lines are not used further; the reading only makes sure of the template before a session
    // is started.
    if (!m_t.Textvorlage_einlesen(zeilen, vorlage))
        return QString();
    Lauf l {m_t, q, nullptr};
    return l.Ausfuehren([&]() -> QString {
        l.Starten();
        if (quelle == Quelle::Leer) {
            // The null contract asks for the blank form of the declaration.
            const QString datei =
                l.Fuellen(vorlage, kTempAnschreiben, Formbriefe::Erklaerung(nullptr, m_kopf, q.Heute));
            l.Einfuegen(datei, kTempAnschreiben);
        } else {
            const bool gehabt = q.Vertraege([&](const Formbriefe::Vertrag &v) {
                if (m_t.Abbruch)
                    return false;
                l.Zeige(QStringLiteral("Einfügen Reg.-Nr.: ") + Nummer(v));
                const QString datei = l.Fuellen(vorlage, kTempAnschreiben, Formbriefe::Erklaerung(&v, m_kopf, q.Heute));
                l.Einfuegen(datei, Nummer(v) + QLatin1Char(' ') + kTempAnschreiben);
                // The break waits for the next declaration: three contracts give two breaks, and
                // none follows the last.
                l.seitenwechselOffen = true;
                return !m_t.Abbruch;
            });
            // Abschliessen is not reached here, so the session has to be ended by hand. The source
            // has shown its message already.
            if (!gehabt) {
                l.word->Word_Beenden(false);
                return QString();
            }
        }
        // The empty function means that no font settings are applied to the declarations.
        return l.Abschliessen(ziel, true, nullptr);
    });
}

} // namespace qz::documents
