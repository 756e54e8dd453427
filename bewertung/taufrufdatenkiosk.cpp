/*
 * Asks an external library, loaded at run time, for the comparison rent of a building. Aufrufen
 * passes a row of gates (account, connection, library, entry function), and each one that fails
 * tells the user and returns before the next is tried. The request then goes over as a plain C
 * structure, and the answer comes back on two ways: texts through a callback that writes into the
 * caller's answer, numbers through two doubles that fill in where no text came. The loaded library
 * is shared by all instances.
 */
#include "bewertung/taufrufdatenkiosk.h"

#include "buildings/vergleichsmiete_abi.h"
#include "core/dialogs.h"
#include "platform/netz/netz.h"
#include "platform/text/numberformat.h"

#include <QDir>
#include <QLibrary>

#include <memory>

namespace {

// The shop's library of the run (loaded once, never released).
std::unique_ptr<QLibrary> &geladeneBibliothek()
{
    // Returned by reference so that Aufrufen can fill or reset the one pointer that Geladen also
    // looks at. It stays empty until a load succeeds.
    static std::unique_ptr<QLibrary> bibliothek;
    return bibliothek;
}

// Called by the library during the entry call; `kontext` is the answer that Aufrufen put into
// Kontext. The position in `ziel` is the index agreed with the library, so its order must not
// change: 1 is Miete, 2 is Wert2. Other indexes and null texts are ignored. fromUtf8 copies, so
// the library may free its text afterwards.
void setzeErgebnis(void *kontext, int index, const char *wert)
{
    auto *a = static_cast<qz::buildings::Vergleichsmietenantwort *>(kontext);
    if (!a || !wert)
        return;
    QString *ziel[] = {&a->Hinweis, &a->Miete, &a->Wert2, &a->Ausstattung, &a->Baujahr, &a->Bodenwert};
    if (index >= 0 && index < 6)
        *ziel[index] = QString::fromUtf8(wert);
}

} // namespace

// The check is a replaceable member; setting it to an empty function makes Aufrufen skip the
// connection test.
TAufrufDatenkiosk::TAufrufDatenkiosk()
    : Internetverbindung(&TAufrufDatenkiosk::Pruefe_Internetverbindung)
{ }

bool TAufrufDatenkiosk::Pruefe_Internetverbindung()
{
    // without the network module the system cannot tell: the shop's
    // library finds out itself
    try {
        return qz::netz::Internet_Erreichbar();
    } catch (const std::exception &) {
        return true;
    }
}

bool TAufrufDatenkiosk::Geladen()
{
    return geladeneBibliothek() && geladeneBibliothek()->isLoaded();
}

qz::buildings::Abrufstatus TAufrufDatenkiosk::Aufrufen(const qz::buildings::Vergleichsmietenanfrage &Anfrage,
                                                       qz::buildings::Vergleichsmietenantwort &Antwort)
{
    using qz::buildings::Abrufstatus;
    // 1.-2. the account
    const Konto konto = Konto_Lesen ? Konto_Lesen() : Konto {};
    // Without Konto_Lesen the account is empty and the call ends here. Blanks alone do not count
    // as an address, while a password is taken as it stands, since blanks may belong to it.
    if (konto.EMail.trimmed().isEmpty() || konto.Passwort.isEmpty()) {
        qz::MessageDlg(QStringLiteral("Zum Aufruf des Datenkiosks müssen in den Programmeinstellungen \"Email\" und "
                                      "\"Passwort\" als Zugangsparameter hinterlegt werden!"),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        Antwort.Hinweis = QStringLiteral("\"Email\" und \"Passwort\" als Zugangsparameter nicht hinterlegt!");
        return Abrufstatus::Misserfolg;
    }
    // 3. the connection
    if (Internetverbindung && !Internetverbindung()) {
        qz::MessageDlg(QStringLiteral("Es besteht keine Verbindung zum Internet. Bitte stellen Sie eine Verbindung "
                                      "her, um Daten vom Datenkiosk empfangen zu können."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        Antwort.Hinweis = QStringLiteral("Keine Internetverbindung vorhanden!");
        return Abrufstatus::Misserfolg;
    }
    // 4.-5. the library, kept for the run, and its entry
    std::unique_ptr<QLibrary> &bibliothek = geladeneBibliothek();
    if (!bibliothek || !bibliothek->isLoaded()) {
        bibliothek.reset();
        // The first folder with a loadable library wins, so the order of Ordner matters. After a
        // failure the pointer stays empty and the next call searches again. QLibrary adds the
        // platform's prefix and suffix to the bare name.
        for (const QString &ordner : Ordner) {
            auto lib = std::make_unique<QLibrary>(QDir(ordner).filePath(Bibliothek));
            if (lib->load()) {
                bibliothek = std::move(lib);
                break;
            }
        }
    }
    if (!bibliothek) {
        qz::MessageDlg(QStringLiteral("DLL konnte nicht geladen werden."), qz::MessageType::Error,
                       qz::DialogButton::Ok);
        return Abrufstatus::Kein_Modul;
    }
    // resolve gives an untyped address, so the compiler cannot check it: the type has to match the
    // library's exported function exactly.
    auto einstieg = reinterpret_cast<QZ_StarteVergleichsmiete>(bibliothek->resolve("StarteVergleichsmiete"));
    if (!einstieg) {
        qz::MessageDlg(QStringLiteral("Startfunktion konnte in DLL nicht gefunden werden."), qz::MessageType::Error,
                       qz::DialogButton::Ok);
        return Abrufstatus::Kein_Modul;
    }
    // 6. the call
    QList<QByteArray> texte;
    texte.reserve(10);
    // The structure carries bare char pointers. Keeping each UTF-8 array in `texte` holds them
    // valid until Aufrufen returns; a pointer into a temporary would dangle before the call.
    auto t = [&texte](const QString &s) {
        texte.append(s.toUtf8());
        return texte.last().constData();
    };
    double ergebnis1 = 0;
    double ergebnis2 = 0;
    // The braces zero the whole structure, so a field not set below reaches the library as 0 or
    // null.
    QZ_Vergleichsmiete e {};
    e.Groesse = sizeof e;
    e.Anfrageart = t(Anfrage.Anfrageart);
    e.Flag1 = Anfrage.Flag1 ? 1 : 0;
    e.Flag2 = Anfrage.Flag2 ? 1 : 0;
    e.Vertrag_ID = Anfrage.Vertrag_ID;
    e.Gebaeude_ID = Anfrage.Gebaeude_ID;
    e.Postleitzahl = t(Anfrage.Postleitzahl);
    e.Ort = t(Anfrage.Ort);
    e.Strasse = t(Anfrage.Strasse);
    e.Hausnummer = t(Anfrage.Hausnummer);
    e.Baujahr = Anfrage.Baujahr;
    e.Wohnflaeche = Anfrage.Wohnflaeche;
    e.Bodenwert_QM = Anfrage.Bodenwert_QM;
    e.Tempordner = t(Tempordner);
    e.Setze_Ergebnis = &setzeErgebnis;
    e.Kontext = &Antwort;
    e.Konto_EMail = t(konto.EMail);
    e.Konto_Passwort = t(konto.Passwort);
    e.Ergebnis1 = &ergebnis1;
    e.Ergebnis2 = &ergebnis2;
    // The pointers in `e` lead to locals and to the caller's answer, so they are valid only until
    // this call returns.
    const int erfolg = einstieg(&e);
    // 7. the numbers in the German form, unless the shop gave texts
    if (Antwort.Miete.trimmed().isEmpty())
        Antwort.Miete = qz::text::floatToStr(ergebnis1);
    // A text from the callback wins over the number: with none, 12.5 becomes "12,5", and an
    // untouched result becomes "0". This happens whether or not the call succeeded.
    if (Antwort.Wert2.trimmed().isEmpty())
        Antwort.Wert2 = qz::text::floatToStr(ergebnis2);
    return erfolg ? Abrufstatus::Erfolg : Abrufstatus::Misserfolg;
}
