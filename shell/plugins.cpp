/*
 * Packs the arguments of a call into a C structure and runs one entry of an outside library with
 * it. The Starte_ functions share one path: a local Texte holds the UTF-8 bytes, the structure
 * points into them, and Rufe_Auf loads the library, resolves the entry, lets a callback cast it to
 * its real type and call it, then unloads. Because that happens before Rufe_Auf returns, the texts
 * and the structure can live on the caller's stack. The outcome comes back as an Aufruf, which
 * Zeige_Bibliotheksfehler can turn into a message.
 */
#include "shell/plugins.h"

#include "core/dialogs.h"
#include "core/qzdbbenutzer.h"
#include "core/tdm_datenbanken.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <list>

namespace qz::plugins {

namespace {

// Keeps the UTF-8 forms of the texts of one call alive.
class Texte
{
public:
    const char *operator()(const QString &text)
    {
        // A list never moves its elements, so pointers handed out earlier stay valid while further
        // texts are added. An empty text gives a pointer to an empty string, not null.
        m_texte.push_back(text.toUtf8());
        return m_texte.back().constData();
    }

private:
    std::list<QByteArray> m_texte;
};

// The size, window, database access and module that the import, export and
// town information entries all begin with.
template <class Eintrag>
void Fuelle_Zugang(Eintrag &e, const Zugang &a, Texte &t)
{
    // The size is that of the concrete structure, since Eintrag is deduced from the argument.
    e.Groesse = sizeof e;
    e.Fenster = a.Fenster;
    e.Datenbank = t(a.Datenbank);
    e.Benutzer = t(a.Benutzer);
    e.Passwort = t(a.Passwort);
    e.Zeichensatz = t(a.Zeichensatz);
    e.Modul = t(a.Modul);
    e.Wurzel = a.Wurzel;
}

} // namespace

void Zugang_Des_Programms(Zugang &a, unsigned long long fenster, const QString &datenbank)
{
    a.Fenster = fenster;
    a.Datenbank = datenbank;
    a.Benutzer = TDM_Datenbanken::Programm_Benutzer();
    // The password is looked up for the user set one line before, so the user has to be filled
    // first.
    a.Passwort = Datenbankbenutzer::Passwort(a.Benutzer);
    a.Zeichensatz = QStringLiteral("WIN1252");
    a.Modul = QStringLiteral("Quendra");
    a.Wurzel = 1;
}

Aufruf Rufe_Auf(const QStringList &ordner, const QString &bibliothek, const char *eintrag,
                const std::function<int(void (*)())> &aufruf)
{
    return Rufe_Auf(ordner, bibliothek, QList<const char *> {eintrag},
                    [&aufruf](const QList<void (*)()> &f) { return aufruf(f.first()); });
}

Aufruf Rufe_Auf(const QStringList &ordner, const QString &bibliothek, const QList<const char *> &eintraege,
                const std::function<int(const QList<void (*)()> &)> &aufruf)
{
    for (const QString &o : ordner) {
        // An empty path would mean the working directory to QDir, which is not one of the folders
        // to search.
        if (o.isEmpty())
            continue;
        QLibrary lib(QDir(o).filePath(bibliothek));
        // A failed load moves on to the next folder. Once a library has loaded, the search ends
        // there, even when an entry turns out to be missing.
        if (!lib.load())
            continue;
        // QLibrary does not unload in its own destructor, so this guard does it on each way out,
        // including an exception from the callback. The returned value is computed first, so the
        // callback still runs with the library loaded.
        struct Freigabe {
            QLibrary &lib;
            ~Freigabe() { lib.unload(); }
        } freigabe {lib};
        QList<void (*)()> f;
        for (const char *eintrag : eintraege) {
            QFunctionPointer p = lib.resolve(eintrag);
            if (!p)
                return Aufruf::Eintrag_Fehlt;
            f << p;
        }
        return aufruf(f) != 0 ? Aufruf::Erfolg : Aufruf::Misserfolg;
    }
    return Aufruf::Nicht_Geladen;
}

QString Nicht_Geladen_Text(const QString &bibliothek, const QStringList &ordner)
{
    const QString kopf = QStringLiteral("DLL konnte nicht geladen werden.");
    if (bibliothek.isEmpty())
        return kopf;
    // For "Infodaten" this gives "libInfodaten.so", the file name the message shows.
    const QString datei = QStringLiteral("lib") + bibliothek + QStringLiteral(".so");
    QStringList gesucht;
    for (const QString &o : ordner) {
        if (o.isEmpty())
            continue;
        const QString pfad = QDir(o).filePath(datei);
        if (QFileInfo::exists(pfad)) {
            // Loading is tried once more just to obtain the loader's reason; the first folder that
            // has the file decides the message.
            QLibrary lib(pfad);
            lib.load();
            return kopf
                   + QStringLiteral("\r\nDie Bibliothek \"%1\" lässt sich nicht laden: %2")
                         .arg(QDir::toNativeSeparators(pfad), lib.errorString());
        }
        gesucht << QDir::toNativeSeparators(QDir(o).absolutePath());
    }
    // The folders are joined with quotes in between, so two of them read "/a", "/b" inside the
    // outer quotes of the text.
    return kopf
           + QStringLiteral("\r\nDie Bibliothek \"%1\" der Schnittstelle %2 fehlt im Ordner \"%3\". Sie gehört nicht "
                            "zu Quendra: die Geschäftsstelle erhält sie vom Anbieter der Schnittstelle und legt sie "
                            "dort ab.")
                 .arg(datei, bibliothek, gesucht.join(QStringLiteral("\", \"")));
}

void Zeige_Bibliotheksfehler(Aufruf ergebnis, const QString &eintragFehlt, const QString &bibliothek,
                             const QStringList &ordner)
{
    if (ergebnis == Aufruf::Nicht_Geladen)
        MessageDlg(Nicht_Geladen_Text(bibliothek, ordner), MessageType::Error, DialogButton::Ok);
    else if (ergebnis == Aufruf::Eintrag_Fehlt)
        MessageDlg(eintragFehlt, MessageType::Error, DialogButton::Ok);
}

Aufruf Starte_Export(const QStringList &ordner, const Exportaufruf &a)
{
    Texte t;
    QZ_IEX_Export e {};
    Fuelle_Zugang(e, a, t);
    // The IDs 12 and 15 become "12\n15", one per line.
    e.IDs = t(a.IDs.join(QLatin1Char('\n')));
    e.Datei = t(a.Datei);
    e.GAA_Kennung = a.GAA_Kennung ? 1 : 0;
    e.Reserviert = 0;
    e.Auswahl = a.Auswahl ? 1 : 0;
    e.Version = t(a.Version);
    e.Systemordner = t(a.Systemordner);
    e.Export_Felder = a.Export_Felder ? 1 : 0;
    return Rufe_Auf(ordner, kQuendraIEX, "StarteExport",
                    [&e](void (*f)()) { return reinterpret_cast<QZ_StarteExport>(f)(&e); });
}

Aufruf Starte_Import(const QStringList &ordner, const Importaufruf &a)
{
    Texte t;
    // The empty braces set the whole structure to zero, which is what Reserviert1 and Reserviert2
    // keep.
    QZ_IEX_Import e {};
    Fuelle_Zugang(e, a, t);
    e.Datei = t(a.Datei);
    e.GAA_Kennung = a.GAA_Kennung ? 1 : 0;
    e.Version = t(a.Version);
    e.Schnellimport = a.Schnellimport ? 1 : 0;
    return Rufe_Auf(ordner, kQuendraIEX, "StarteImport",
                    [&e](void (*f)()) { return reinterpret_cast<QZ_StarteImport>(f)(&e); });
}

Aufruf Starte_Infodaten(const QStringList &ordner, const Infodatenaufruf &a)
{
    Texte t;
    QZ_Infodaten e {};
    Fuelle_Zugang(e, a, t);
    e.Unix_Pfade = a.Unix_Pfade ? 1 : 0;
    e.PLZ = t(a.PLZ);
    e.Ort = t(a.Ort);
    return Rufe_Auf(ordner, kInfodaten, "StarteInfodaten",
                    [&e](void (*f)()) { return reinterpret_cast<QZ_StarteInfodaten>(f)(&e); });
}

Aufruf Starte_Datenkiosk(const QStringList &ordner, const Datenkioskaufruf &a)
{
    Texte t;
    QZ_Datenkiosk e {};
    // Filled by hand, as this structure has no character set, module or Wurzel for Fuelle_Zugang
    // to set.
    e.Groesse = sizeof e;
    e.Fenster = a.Fenster;
    e.Datenbank = t(a.Datenbank);
    e.Benutzer = t(a.Benutzer);
    e.Ergebnis1 = a.Ergebnis1;
    e.Ergebnis2 = a.Ergebnis2;
    // The entry receives copies of the current values; a slot without a target is passed as an
    // empty text.
    for (int i = 0; i < 6; ++i)
        e.Werte[i] = t(a.Werte[i] ? *a.Werte[i] : QString());
    // Without captures the lambda converts to a plain C function pointer, so the call data has to
    // come back through kontext. An index outside 0 to 5, a slot without a target and a null text
    // are ignored.
    e.Setze_Wert = [](void *kontext, int index, const char *wert) {
        auto *aufruf = static_cast<const Datenkioskaufruf *>(kontext);
        if (index >= 0 && index < 6 && aufruf->Werte[index] && wert)
            *aufruf->Werte[index] = QString::fromUtf8(wert);
    };
    // The const is cast away just to fit void*; the callback writes to the strings behind Werte,
    // not to the structure itself.
    e.Kontext = const_cast<Datenkioskaufruf *>(&a);
    e.Flag1 = a.Flag1 ? 1 : 0;
    e.Flag2 = a.Flag2 ? 1 : 0;
    e.Flag3 = a.Flag3 ? 1 : 0;
    e.Gebaeude_ID = t(a.Gebaeude_ID);
    e.Vier = t(QStringLiteral("4"));
    e.Objektart = t(a.Objektart);
    e.Tempordner = t(a.Tempordner);
    e.Leer = t(QString());
    e.Null = t(QStringLiteral("0"));
    e.Vertrag_ID = a.Vertrag_ID;
    e.Passwort = t(a.Passwort);
    e.Konto_EMail = t(a.Konto_EMail);
    e.Konto_Passwort = t(a.Konto_Passwort);
    return Rufe_Auf(ordner, kDatenkiosk, "StarteDatenkiosk",
                    [&e](void (*f)()) { return reinterpret_cast<QZ_StarteDatenkiosk>(f)(&e); });
}

} // namespace qz::plugins
