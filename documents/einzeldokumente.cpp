/*
 * Merges a user's temporary RTF files, in fixed list order, into one portrait and one landscape
 * document with a single word processor session. The list functions give the names, Dateiname puts
 * the user into them, and ausrichtung inserts the files that exist into a frame and saves the
 * result. The session has to end before the saved results are filled in and shown. The temporary
 * files go last, so a failed merge can be repeated.
 */
#include "documents/einzeldokumente.h"

#include "core/dialogs.h"
#include "core/zieldatei.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/ttexterzeugung.h"
#include "documents/tutilsword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qz::documents {

namespace ezd {

const QString kHochLeer = QStringLiteral("KP-Auskunft_freie_Selektion_hoch_leer.rtf");
const QString kQuerLeer = QStringLiteral("KP-Auskunft_freie_Selektion_quer_leer.rtf");

// A pointer carries no length, so anzahl has to match the array. "WE_extern" becomes
// "Temp_fr_Sel_KP-Auskunft_WE_extern.rtf".
QStringList namen(const char *const *liste, int anzahl)
{
    QStringList l;
    for (int i = 0; i < anzahl; ++i)
        l << QStringLiteral("Temp_fr_Sel_KP-Auskunft_") + QString::fromLatin1(liste[i]) + QStringLiteral(".rtf");
    return l;
}

QString meldung_von(const std::exception &e)
{
    // The project's own exception carries its message as a QString and is tried first; what() of
    // the others is read in the local 8-bit encoding.
    if (const auto *q = dynamic_cast<const qz::Exception *>(&e))
        return q->message();
    return QString::fromLocal8Bit(e.what());
}

// One orientation: the frame, the single documents and the result; empty
// when none of its single documents exists or the frame does not open.
QString ausrichtung(TTexterzeugung &t, TUtilsWord &word, const QString &rahmen, const QStringList &liste,
                    const QString &benutzer, const QString &ziel, bool fotos,
                    const Einzeldokumente::Anlagenschritt &anlagen)
{
    QStringList dateien;
    // The list decides the merge order, not the folder; a name without a file is skipped silently.
    for (const QString &name : liste) {
        const QString pfad = t.Pfad_Temp + Einzeldokumente::Dateiname(name, benutzer);
        if (QFileInfo(pfad).isFile())
            dateien << pfad;
    }
    // Leaving before the frame is opened keeps an orientation without documents from producing an
    // empty result.
    if (dateien.isEmpty())
        return QString();
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, {rahmen});
    if (!word.Dokument_Oeffnen(t.Pfad_Textvorlagen + rahmen, false))
        return QString();
    // The break also follows the last document, so two files give two breaks and one is left over
    // at the end.
    for (const QString &pfad : dateien) {
        word.Datei_Einfuegen(pfad);
        t.Schreibe_Logfile(QStringLiteral("Datei einfügen: ") + pfad);
        word.Dokumentende();
        word.Seitenwechsel_Einfuegen();
    }
    // An empty std::function throws when called, so fotos without a step takes the clean-up
    // branch.
    if (fotos && anlagen)
        anlagen(word, 1);
    else
        word.Dokumentende_Bereinigen(2, true);
    // The free name can differ from ziel, so the folder, the saving and the return value go by
    // ergebnis from here on.
    const QString ergebnis = TUtilsWord::Freier_Dateiname(ziel);
    QDir().mkpath(QFileInfo(ergebnis).absolutePath());
    word.Datei_Speichern_unter(ergebnis);
    word.Datei_Schliessen();
    return ergebnis;
}

} // namespace ezd

const QStringList &Einzeldokumente::Hochformat()
{
    static const char *const kNamen[] = {"UBBL_extern", "UBBL_intern", "LF_extern",
                                         "LF_intern",   "WBL_extern",  "WBL_intern"};
    // Built once, on the first call. The 6 must follow the array: a larger number reads past its
    // end, a smaller one drops names from the merge.
    static const QStringList l = ezd::namen(kNamen, 6);
    return l;
}

const QStringList &Einzeldokumente::Querformat()
{
    static const char *const kNamen[] = {"BebGrdst_extern",
                                         "BebGrdst_intern",
                                         "WE_extern",
                                         "WE_intern",
                                         "TE_extern",
                                         "TE_intern",
                                         "Erbbaurecht_Unbeb_extern",
                                         "Erbbaurecht_Unbeb_intern",
                                         "Erbbaurecht_beb_extern",
                                         "Erbbaurecht_beb_intern",
                                         "ErbbauGrdst_Unbeb_extern",
                                         "ErbbauGrdst_Unbeb_intern",
                                         "ErbbauGrdst_beb_extern",
                                         "ErbbauGrdst_beb_intern",
                                         "WE_EBR_Beb_extern",
                                         "WE_EBR_Beb_intern",
                                         "TE_EBR_Beb_extern",
                                         "TE_EBR_Beb_intern"};
    static const QStringList l = ezd::namen(kNamen, 18);
    return l;
}

QString Einzeldokumente::Dateiname(const QString &listenname, const QString &benutzer)
{
    // Cuts after the five characters of "Temp_": with user "Test", "Temp_fr_Sel_X.rtf" becomes
    // "Temp_Test_fr_Sel_X.rtf". The deletion builds its prefix in the same form, so both have to
    // change together.
    return listenname.left(5) + TTexterzeugung::Dateiname_Bereinigen(benutzer) + QLatin1Char('_') + listenname.mid(5);
}

QString Einzeldokumente::Zielname(const QString &ziel, const QString &zusatz)
{
    // the files the save dialog asked for (Speicherziel with the additions)
    const QString datei = QFileInfo(ziel).suffix().isEmpty() ? ziel + QStringLiteral(".rtf") : ziel;
    return qz::Speicherdateien(datei, {zusatz}).constFirst();
}

void Einzeldokumente::fr_Sel_Einzeldokumente_loeschen(TTexterzeugung &t, const QString &benutzer)
{
    // The text after the user name closes the prefix: user "Mei" does not match
    // "Temp_Meier_fr_Sel_...".
    const QString anfang =
        QStringLiteral("Temp_") + TTexterzeugung::Dateiname_Bereinigen(benutzer) + QStringLiteral("_fr_Sel_");
    const QDir ordner(t.Pfad_Temp);
    for (const QString &name : ordner.entryList({QStringLiteral("*.rtf")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(anfang))
            continue;
        const QString pfad = t.Pfad_Temp + name;
        QFile::remove(pfad);
        t.Schreibe_Logfile(QStringLiteral("Datei löschen: ") + pfad);
    }
}

QStringList Einzeldokumente::fr_Sel_Einzeldokumente_zusammenfuegen(TTexterzeugung &t, const QString &benutzer,
                                                                   const QString &ziel, bool fotos,
                                                                   const Anlagenschritt &anlagen)
{
    QString hoch, quer;
    try {
        std::unique_ptr<TUtilsWord> word = TUtilsWord::Erzeugen();
        // Ends the session on success and on an exception alike. Declared after word, it is
        // destroyed first, while *word still exists. The catch is needed because an exception
        // leaving a destructor terminates the program.
        struct Ende {
            TUtilsWord &w;
            ~Ende()
            {
                try {
                    w.Word_Beenden(false);
                } catch (...) { }
            }
        } ende {*word};
        hoch = ezd::ausrichtung(t, *word, ezd::kHochLeer, Hochformat(), benutzer,
                                Zielname(ziel, QStringLiteral("_hoch")), fotos, anlagen);
        quer = ezd::ausrichtung(t, *word, ezd::kQuerLeer, Querformat(), benutzer,
                                Zielname(ziel, QStringLiteral("_quer")), fotos, anlagen);
    } catch (const std::exception &e) {
        // The guard above has already ended the session when this message appears.
        ShowMessage(QStringLiteral("Fehler beim Aufruf der Textverarbeitung!\r\n") + ezd::meldung_von(e));
        return {};
    }
    // the page number and committee name of both frames (the landscape one
    // carries them in its header as well); the filled copy takes the
    // result's place
    const Tauschliste paare {TauschObjekt::RTF(QStringLiteral("@SEITE_NR@"), t.Seitenzahl),
                             TauschObjekt::RTF(QStringLiteral("@NAME_GAA@"), t.Name_GAA), TauschObjekt {}};
    // Works on the saved files, which is why it stands outside the session's block. An orientation
    // without documents has an empty path and is passed over.
    for (const QString &pfad : {hoch, quer}) {
        if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
            t.Vorlage_Ausfuellen(pfad, pfad + QStringLiteral("1"), paare, true, true);
    }
    QStringList ergebnisse;
    for (const QString &pfad : {hoch, quer}) {
        // Tested again after the filling, so that just files present on disk are returned and
        // shown.
        if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
            continue;
        ergebnisse << pfad;
        if (t.Einstellungen.Word_Starten && t.Anzeigen)
            t.Anzeigen(pfad);
    }
    fr_Sel_Einzeldokumente_loeschen(t, benutzer);
    return ergebnisse;
}

} // namespace qz::documents
