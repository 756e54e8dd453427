/*
 * Carries word-processor commands to a Writer session that lives in a module loaded at run time.
 * Except for Word_Beenden, the commands forwarded here reach it through s(), which creates the
 * session on first use and turns a loading failure into Textverarbeitungsfehler; later commands go
 * to the same object. The static functions use the module without a session, and the two search
 * commands also copy the session's result into this object.
 */
#include "documents/uno/tutilsword_libreoffice.h"

#include "documents/uno/buerositzung.h"
#include "platform/nachladen/stellvertreter.h"

#include <QCoreApplication>

// modul() is the handle shared by the four entry points below and by Buero_Beenden, so its
// definition has to precede them.
QZ_MODUL(modul, QZ_BUERO_MODUL, "libreoffice-writer-nogui", "Dokumente können nicht mit LibreOffice erstellt werden")

QZ_STELLVERTRETER(modul(), qz::documents::Buerositzung *, qz_buero_sitzung, (), ())
QZ_STELLVERTRETER(modul(), void, qz_buero_beenden, (), ())
QZ_STELLVERTRETER(modul(), bool, qz_buero_installiert, (), ())
QZ_STELLVERTRETER(modul(), void, qz_buero_programmordner_setzen, (const QString *ordner), (ordner))

namespace qz::documents {

namespace {

// A command of the office module; a missing module or UNO runtime becomes
// the word processor's error.
template <class F>
auto imModul(F &&f)
{
    try {
        return f();
    } catch (const Bibliothek::Fehler &e) {
        throw Textverarbeitungsfehler(QString::fromUtf8(e.what()));
    }
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// Buerositzung, and the unique_ptr needs the complete type to delete it.
TUtilsWord_LibreOffice::TUtilsWord_LibreOffice() = default;

TUtilsWord_LibreOffice::~TUtilsWord_LibreOffice() = default;

Buerositzung &TUtilsWord_LibreOffice::s()
{
    // m_sitzung is set only after qz_buero_sitzung has returned, so when loading throws it stays
    // empty and the next command tries again.
    if (!m_sitzung)
        m_sitzung.reset(imModul([] { return qz_buero_sitzung(); }));
    return *m_sitzung;
}

void TUtilsWord_LibreOffice::Einrichten()
{
    TUtilsWord::Fabrik_Setzen([] { return std::make_unique<TUtilsWord_LibreOffice>(); });
    // Qt runs post routines while the QCoreApplication is being destroyed, so the office ends then
    // even if nobody has called Buero_Beenden.
    qAddPostRoutine([] { Buero_Beenden(); });
}

void TUtilsWord_LibreOffice::Buero_Beenden()
{
    // an office runs only when the module was loaded
    if (modul().Geladen())
        qz_buero_beenden();
}

bool TUtilsWord_LibreOffice::Installiert()
{
    // without the office module or the UNO runtime there is no word
    // processor to ask: not installed, as before the module was split off
    try {
        return qz_buero_installiert();
    } catch (const Bibliothek::Fehler &) {
        // Only a module error counts as not installed; any other exception goes on to the caller.
        return false;
    }
}

void TUtilsWord_LibreOffice::Programmordner_Setzen(const QString &ordner)
{
    // Creates no session, so the folder can be set before the first command.
    imModul([&ordner] { qz_buero_programmordner_setzen(&ordner); });
}

bool TUtilsWord_LibreOffice::Word_Verbinden()
{
    return s().Word_Verbinden();
}

// Uses m_sitzung directly, as s() would create a session just to end it. The object is kept, so
// later commands go to the same session.
void TUtilsWord_LibreOffice::Word_Beenden(bool nachfragen)
{
    // a session that sent no command has no documents to close
    if (m_sitzung)
        m_sitzung->Word_Beenden(nachfragen);
}

void TUtilsWord_LibreOffice::Datei_Oeffnen(const QString &name)
{
    s().Datei_Oeffnen(name);
}

void TUtilsWord_LibreOffice::Datei_Neu()
{
    s().Datei_Neu();
}

void TUtilsWord_LibreOffice::Datei_Schliessen()
{
    s().Datei_Schliessen();
}

bool TUtilsWord_LibreOffice::Datei_Einfuegen(const QString &name)
{
    return s().Datei_Einfuegen(name);
}

void TUtilsWord_LibreOffice::Drucken()
{
    s().Drucken();
}

void TUtilsWord_LibreOffice::Dokumentanfang()
{
    s().Dokumentanfang();
}

void TUtilsWord_LibreOffice::Dokumentende()
{
    s().Dokumentende();
}

void TUtilsWord_LibreOffice::Text_Einfuegen(const QString &text, int ausrichtung)
{
    s().Text_Einfuegen(text, ausrichtung);
}

void TUtilsWord_LibreOffice::Seitenwechsel_Einfuegen()
{
    s().Seitenwechsel_Einfuegen();
}

void TUtilsWord_LibreOffice::Zeile_Formatieren(int punkte, bool fett)
{
    s().Zeile_Formatieren(punkte, fett);
}

void TUtilsWord_LibreOffice::Text_Ersetzen(const QString &suchen, const QString &ersetzen, bool nurErstes)
{
    s().Text_Ersetzen(suchen, ersetzen, nurErstes);
}

void TUtilsWord_LibreOffice::Tabelle_Einfuegen(int zeilen, int spalten)
{
    s().Tabelle_Einfuegen(zeilen, spalten);
}

void TUtilsWord_LibreOffice::Naechste_Zelle()
{
    s().Naechste_Zelle();
}

void TUtilsWord_LibreOffice::Grafik_Einfuegen(const QString &datei, bool verknuepfen)
{
    s().Grafik_Einfuegen(datei, verknuepfen);
}

void TUtilsWord_LibreOffice::Zellen_Verbinden(int n)
{
    s().Zellen_Verbinden(n);
}

void TUtilsWord_LibreOffice::Zellen_Teilen(int n)
{
    s().Zellen_Teilen(n);
}

void TUtilsWord_LibreOffice::Zeilenbreiten_Setzen(int zeile, const QList<double> &anteile)
{
    s().Zeilenbreiten_Setzen(zeile, anteile);
}

void TUtilsWord_LibreOffice::Tabellenrahmen_Setzen()
{
    s().Tabellenrahmen_Setzen();
}

void TUtilsWord_LibreOffice::Formatvorlage_Definieren(const QString &vorlage, const QString &schrift,
                                                      const QString &groesse, bool kursiv, bool fett, bool standard)
{
    // The base interface passes the size as text while the session takes whole points, so
    // Schriftgrad converts in between.
    s().Formatvorlage_Definieren(vorlage, schrift, Schriftgrad(groesse), kursiv, fett, standard);
}

void TUtilsWord_LibreOffice::Dokumentende_Bereinigen(int n, bool ansichtWechseln)
{
    s().Dokumentende_Bereinigen(n, ansichtWechseln);
}

void TUtilsWord_LibreOffice::Zeichen_Loeschen()
{
    s().Zeichen_Loeschen();
}

void TUtilsWord_LibreOffice::Text_Ersetzen_Ab_Einfuegemarke(const QString &suchen, const QString &ersetzen)
{
    s().Text_Ersetzen_Ab_Einfuegemarke(suchen, ersetzen);
    // Must follow the command to pick up its result. If the command throws, m_gefunden keeps its
    // former value; Text_Ersetzen does not touch it.
    m_gefunden = s().Gefunden();
}

void TUtilsWord_LibreOffice::Text_Suchen(const QString &text)
{
    s().Text_Suchen(text);
    m_gefunden = s().Gefunden();
}

void TUtilsWord_LibreOffice::Ansicht_Kopfzeile()
{
    s().Ansicht_Kopfzeile();
}

void TUtilsWord_LibreOffice::Zeile_Abwaerts()
{
    s().Zeile_Abwaerts();
}

void TUtilsWord_LibreOffice::Diagramm_Einfuegen(const QString &bild)
{
    s().Diagramm_Einfuegen(bild);
}

void TUtilsWord_LibreOffice::Absatz()
{
    s().Absatz();
}

void TUtilsWord_LibreOffice::Formatvorlage(const QString &name)
{
    s().Formatvorlage(name);
}

void TUtilsWord_LibreOffice::Speichern(const QString &name)
{
    s().Speichern(name);
}

void TUtilsWord_LibreOffice::Verzeichnis()
{
    s().Verzeichnis();
}

void TUtilsWord_LibreOffice::Seitenzahlen_Sicherstellen(bool Erste_Seite_Ohne)
{
    // The session's method has no default argument, so the value is passed on even when the caller
    // left it out.
    s().Seitenzahlen_Sicherstellen(Erste_Seite_Ohne);
}

void TUtilsWord_LibreOffice::Verzeichnisse_Aktualisieren()
{
    s().Verzeichnisse_Aktualisieren();
}
} // namespace qz::documents
