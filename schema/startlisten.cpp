#include "schema/startlisten.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/referenzdaten.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace qz::schema {

namespace {

QString sl_Ordner(DatabaseKind kind)
{
    return kind == DatabaseKind::Main ? QStringLiteral(":/schema/data/listen/haupt")
                                      : QStringLiteral(":/schema/data/listen/nachschlag");
}

// Delivered rows of tables that are no lookup lists, after the lists and
// parents first: the standard field selection of the result list, the
// groups, standard profile and field catalogue of the data analysis.
const char *const kNachDenListen[] = {"PROFILE", "FELDAUSWAHL_SPALTEN", "EXCEL_GRUPPE", "EXCEL_AUSWAHL",
                                      "EXCEL_FELDER"};

int sl_Rang(const QString &tabelle)
{
    if (tabelle.startsWith(QLatin1String("N_")))
        return 0;
    for (size_t i = 0; i < std::size(kNachDenListen); ++i)
        if (tabelle == QLatin1String(kNachDenListen[i]))
            return int(i) + 1;
    throw std::runtime_error(QStringLiteral("Startliste %1 ohne Platz in der Reihenfolge").arg(tabelle).toStdString());
}

// A field of a list file as the value bound: whole numbers and decimals
// (with the point) as numbers, an empty field as NULL (in the designation
// column BEZ as the empty text: the "none" rows), everything else as text.
QVariant sl_Wert(const QString &spalte, const QString &text)
{
    if (text.isEmpty())
        return spalte == QLatin1String("BEZ") ? QVariant(QStringLiteral("")) : QVariant();
    bool ok = false;
    const qint64 ganz = text.toLongLong(&ok);
    if (ok)
        return ganz;
    const double zahl = text.toDouble(&ok);
    return ok ? QVariant(zahl) : QVariant(text);
}

QSet<qint64> sl_Schluessel(fb::Database &db, fb::Transaction &t, const QString &sql, const QString &tabelle = {})
{
    fb::Statement s(&db, &t);
    s.setSql(sql);
    if (!tabelle.isEmpty())
        s.param(QStringLiteral("TABELLE")).setValue(tabelle);
    s.execute();
    QSet<qint64> schluessel;
    for (; !s.eof(); s.next())
        schluessel.insert(s.asInteger(0));
    s.close();
    return schluessel;
}

bool sl_HatGenerator(fb::Database &db, fb::Transaction &t, const QString &generator)
{
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NAME"));
    s.param(QStringLiteral("NAME")).setValue(generator);
    s.execute();
    const bool da = !s.eof();
    s.close();
    return da;
}

} // namespace

void Generator_Nachziehen(fb::Database &db, fb::Transaction &t, const QString &tabelle, qint64 hoechster)
{
    const QString generator = QStringLiteral("G_") + tabelle;
    if (generator.size() > 31 || !sl_HatGenerator(db, t, generator))
        return;
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generator));
    s.execute();
    const qint64 stand = s.asInteger(0);
    s.close();
    if (stand >= hoechster)
        return;
    s.setSql(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(hoechster - stand));
    s.execute();
    s.close();
}

namespace {

// The insert statement of a list's rows, one parameter per column of the file.
void sl_Einfuegen_Vorbereiten(fb::Statement &einfuegen, const QString &tabelle, const QStringList &spalten)
{
    QStringList marken;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        marken << QStringLiteral(":P%1").arg(i);
    einfuegen.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tabelle, spalten.join(QLatin1Char(',')), marken.join(QLatin1Char(','))));
}

void sl_Zeile_Einfuegen(fb::Statement &einfuegen, const QStringList &spalten, const QStringList &zeile)
{
    for (qsizetype i = 0; i < spalten.size(); ++i)
        einfuegen.param(QStringLiteral("P%1").arg(i)).setValue(sl_Wert(spalten[i], zeile.value(i)));
    einfuegen.execute();
}

// The key in the first column of a row.
qint64 sl_Schluessel_Der_Zeile(const QString &tabelle, const QStringList &zeile)
{
    bool ok = false;
    const qint64 id = zeile.value(0).toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("Startliste %1: ungültiger Schlüssel %2").arg(tabelle, zeile.value(0)).toStdString());
    return id;
}

// Writes the rows of a table without a key of its own (the object types of
// the field catalogue) that belong to the rows of their list written just
// now: the first column names the list (ID_<list>), and a row is written
// only together with its list's row, so an office's deletions stay.
int sl_Unterzeilen_Einspielen(fb::Database &db, fb::Transaction &t, const QString &tabelle,
                              const std::vector<QStringList> &zeilen, const QSet<qint64> &neueEltern)
{
    const QStringList &spalten = zeilen.front();
    fb::Statement einfuegen(&db, &t);
    sl_Einfuegen_Vorbereiten(einfuegen, tabelle, spalten);
    int geschrieben = 0;
    for (size_t z = 1; z < zeilen.size(); ++z)
        if (neueEltern.contains(sl_Schluessel_Der_Zeile(tabelle, zeilen[z]))) {
            sl_Zeile_Einfuegen(einfuegen, spalten, zeilen[z]);
            ++geschrieben;
        }
    return geschrieben;
}

std::vector<QStringList> sl_Datei(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Startliste %1 nicht lesbar").arg(datei).toStdString());
    return Lies_Csv(QString::fromUtf8(f.readAll()));
}

// Writes the missing delivered rows of one list; the number written. The
// keys written are added to `neu` under the table's name (for the rows of
// tables without a key of their own that belong to them).
int sl_Liste_Einspielen(fb::Database &db, fb::Transaction &t, const QString &tabelle, const QString &datei,
                        QHash<QString, QSet<qint64>> &neu, Lieferung art = Lieferung::Fehlende)
{
    const std::vector<QStringList> zeilen = sl_Datei(datei);
    if (zeilen.size() < 2)
        return 0;
    const QStringList &spalten = zeilen.front();
    if (spalten.value(0) != QLatin1String("ID")) {
        const QString liste = spalten.value(0).mid(3);
        if (!spalten.value(0).startsWith(QLatin1String("ID_")) || !neu.contains(liste))
            throw std::runtime_error(
                QStringLiteral("Startliste %1: die erste Spalte muss ID sein").arg(tabelle).toStdString());
        return sl_Unterzeilen_Einspielen(db, t, tabelle, zeilen, neu.value(liste));
    }
    QSet<qint64> &neueSchluessel = neu[tabelle];

    const QSet<qint64> geliefert = sl_Schluessel(
        db, t, QStringLiteral("SELECT SCHLUESSEL FROM GELIEFERTE_ZEILEN WHERE TABELLE = :TABELLE"), tabelle);
    const QSet<qint64> vorhanden = sl_Schluessel(db, t, QStringLiteral("SELECT ID FROM %1").arg(tabelle));

    fb::Statement einfuegen(&db, &t);
    sl_Einfuegen_Vorbereiten(einfuegen, tabelle, spalten);
    fb::Statement merken(&db, &t);
    merken.setSql(QStringLiteral("INSERT INTO GELIEFERTE_ZEILEN (TABELLE, SCHLUESSEL) VALUES (:TABELLE, :SCHLUESSEL)"));

    // a list the office kept before it was ever delivered stays wholly its own
    const bool eigeneListe =
        art == Lieferung::Nur_Vermerken || (art == Lieferung::Fehlende && geliefert.isEmpty() && !vorhanden.isEmpty());
    int geschrieben = 0;
    qint64 hoechster = 0;
    for (size_t z = 1; z < zeilen.size(); ++z) {
        const QStringList &zeile = zeilen[z];
        const qint64 id = sl_Schluessel_Der_Zeile(tabelle, zeile);
        hoechster = std::max(hoechster, id);
        if (geliefert.contains(id))
            continue; // delivered once: the office's to keep, change or delete
        if (!eigeneListe && !vorhanden.contains(id)) {
            sl_Zeile_Einfuegen(einfuegen, spalten, zeile);
            neueSchluessel.insert(id);
            ++geschrieben;
        }
        merken.param(QStringLiteral("TABELLE")).setValue(tabelle);
        merken.param(QStringLiteral("SCHLUESSEL")).setValue(id);
        merken.execute();
    }
    Generator_Nachziehen(db, t, tabelle, hoechster);
    return geschrieben;
}

// The standard market report: its report row, its outline and the entries'
// own search profiles, written once and together. Its rows take new keys
// from the tables' generators (an office's reports and profiles may hold any
// key), and the files' keys are turned into the new ones wherever a row
// refers to another row of the report.
const char *const kStandardberichtOrdner = ":/schema/data/standardbericht/";

struct sl_Verweis {
    const char *spalte;
    const char *tabelle;
};

// The columns of an outline row that name another delivered row.
const sl_Verweis kGliederungsverweise[] = {{"ID_GMB", "GMB"},
                                           {"ID_GMB_INHALTSVERZEICHNIS", "GMB_INHALTSVERZEICHNIS"},
                                           {"ID_SUCHPROFIL", "SUCHPROFILE"},
                                           {"ID_SUCHPROFIL_DETAIL", "SUCHPROFILE"}};

std::vector<QStringList> sl_Standardbericht_Datei(const QString &tabelle)
{
    QFile f(QLatin1String(kStandardberichtOrdner) + tabelle + QStringLiteral(".csv"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Standardbericht: %1 nicht lesbar").arg(tabelle).toStdString());
    std::vector<QStringList> zeilen = Lies_Csv(QString::fromUtf8(f.readAll()));
    if (zeilen.empty() || zeilen.front().value(0) != QLatin1String("ID"))
        throw std::runtime_error(
            QStringLiteral("Standardbericht: die erste Spalte von %1 muss ID sein").arg(tabelle).toStdString());
    return zeilen;
}

// The rows of one file of the standard report, by the key in the file.
struct sl_Berichtsdatei {
    QStringList spalten;
    QHash<qint64, QStringList> zeilen;
    std::vector<qint64> reihenfolge;
};

sl_Berichtsdatei sl_Berichtsdatei_Lesen(const QString &tabelle)
{
    const std::vector<QStringList> zeilen = sl_Standardbericht_Datei(tabelle);
    sl_Berichtsdatei d;
    d.spalten = zeilen.front();
    for (size_t z = 1; z < zeilen.size(); ++z) {
        const qint64 id = sl_Schluessel_Der_Zeile(tabelle, zeilen[z]);
        d.zeilen.insert(id, zeilen[z]);
        d.reihenfolge.push_back(id);
    }
    return d;
}

qint64 sl_Neuer_Schluessel(fb::Database &db, fb::Transaction &t, const QString &tabelle)
{
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT GEN_ID(G_%1, 1) FROM RDB$DATABASE").arg(tabelle));
    s.execute();
    const qint64 id = s.asInteger(0);
    s.close();
    return id;
}

// Writes one row under a new key; the values as the file has them (the
// database converts the text), an empty field as NULL, and the columns
// named in `neueSchluessel` with the new key of the row they name.
qint64 sl_Berichtszeile_Einfuegen(fb::Database &db, fb::Transaction &t, const QString &tabelle,
                                  const QStringList &spalten, const QStringList &zeile,
                                  const QHash<QString, qint64> &neueSchluessel)
{
    const qint64 id = sl_Neuer_Schluessel(db, t, tabelle);
    fb::Statement einfuegen(&db, &t);
    sl_Einfuegen_Vorbereiten(einfuegen, tabelle, spalten);
    einfuegen.param(QStringLiteral("P0")).setValue(id);
    for (qsizetype i = 1; i < spalten.size(); ++i) {
        const QString text = zeile.value(i);
        QVariant wert;
        if (neueSchluessel.contains(spalten[i]))
            wert = neueSchluessel.value(spalten[i]);
        else if (!text.isEmpty())
            wert = text;
        einfuegen.param(QStringLiteral("P%1").arg(i)).setValue(wert);
    }
    einfuegen.execute();
    return id;
}

// Writes the standard reports not delivered before; one line per report.
QStringList sl_Standardbericht_Einspielen(fb::Database &db, fb::Transaction &t)
{
    const sl_Berichtsdatei berichte = sl_Berichtsdatei_Lesen(QStringLiteral("GMB"));
    const sl_Berichtsdatei profile = sl_Berichtsdatei_Lesen(QStringLiteral("SUCHPROFILE"));
    const sl_Berichtsdatei felder = sl_Berichtsdatei_Lesen(QStringLiteral("SUCHFELDER"));
    // the criteria of each profile, by the profile's key in the file
    const qsizetype felderProfil = felder.spalten.indexOf(QStringLiteral("ID_SUCHPROFILE"));
    QHash<qint64, QList<qint64>> kriterien;
    for (const qint64 feld : felder.reihenfolge)
        kriterien[felder.zeilen.value(feld).value(felderProfil).toLongLong()] << feld;
    const sl_Berichtsdatei gliederung = sl_Berichtsdatei_Lesen(QStringLiteral("GMB_INHALTSVERZEICHNIS"));
    const QSet<qint64> geliefert =
        sl_Schluessel(db, t, QStringLiteral("SELECT SCHLUESSEL FROM GELIEFERTE_ZEILEN WHERE TABELLE = :TABELLE"),
                      QStringLiteral("GMB"));
    fb::Statement merken(&db, &t);
    merken.setSql(QStringLiteral("INSERT INTO GELIEFERTE_ZEILEN (TABELLE, SCHLUESSEL) VALUES ('GMB', :SCHLUESSEL)"));

    // new keys by table and key in the file
    QHash<QString, QHash<qint64, qint64>> neu;
    QStringList getan;
    for (const qint64 bericht : berichte.reihenfolge) {
        if (geliefert.contains(bericht))
            continue; // delivered once: the office's to keep
        neu[QStringLiteral("GMB")].insert(bericht,
                                          sl_Berichtszeile_Einfuegen(db, t, QStringLiteral("GMB"), berichte.spalten,
                                                                     berichte.zeilen.value(bericht), {}));
        merken.param(QStringLiteral("SCHLUESSEL")).setValue(bericht);
        merken.execute();
        getan << QStringLiteral("Standardbericht %1 geliefert").arg(berichte.zeilen.value(bericht).value(1));
    }
    // outline rows after their parents, as the file has them; a row whose
    // report or parent was not written now is left out
    int eintraege = 0;
    for (const qint64 id : gliederung.reihenfolge) {
        const QStringList &zeile = gliederung.zeilen.value(id);
        QHash<QString, qint64> schluessel;
        bool dabei = false;
        for (const sl_Verweis &v : kGliederungsverweise) {
            const qsizetype spalte = gliederung.spalten.indexOf(QLatin1String(v.spalte));
            const QString text = zeile.value(spalte);
            if (spalte < 0 || text.isEmpty())
                continue;
            const QString ziel = QLatin1String(v.tabelle);
            const qint64 alt = text.toLongLong();
            if (ziel == QLatin1String("SUCHPROFILE")) {
                if (!profile.zeilen.contains(alt))
                    throw std::runtime_error(
                        QStringLiteral("Standardbericht: Suchprofil %1 fehlt").arg(alt).toStdString());
                continue; // written below, once the row is known to be written
            }
            dabei = neu.value(ziel).contains(alt);
            schluessel.insert(QLatin1String(v.spalte), neu.value(ziel).value(alt));
        }
        if (!dabei)
            continue;
        for (const sl_Verweis &v : kGliederungsverweise) {
            const QString text = zeile.value(gliederung.spalten.indexOf(QLatin1String(v.spalte)));
            if (QLatin1String(v.tabelle) != QLatin1String("SUCHPROFILE") || text.isEmpty())
                continue;
            const qint64 alt = text.toLongLong();
            // every entry gets a profile row of its own, with its criteria
            const qint64 profil = sl_Berichtszeile_Einfuegen(db, t, QStringLiteral("SUCHPROFILE"), profile.spalten,
                                                             profile.zeilen.value(alt), {});
            schluessel.insert(QLatin1String(v.spalte), profil);
            for (const qint64 feld : kriterien.value(alt))
                sl_Berichtszeile_Einfuegen(db, t, QStringLiteral("SUCHFELDER"), felder.spalten,
                                           felder.zeilen.value(feld), {{QStringLiteral("ID_SUCHPROFILE"), profil}});
        }
        neu[QStringLiteral("GMB_INHALTSVERZEICHNIS")].insert(
            id, sl_Berichtszeile_Einfuegen(db, t, QStringLiteral("GMB_INHALTSVERZEICHNIS"), gliederung.spalten, zeile,
                                           schluessel));
        ++eintraege;
    }
    if (eintraege > 0)
        getan << QStringLiteral("Standardbericht: %1 Gliederungspunkte").arg(eintraege);
    return getan;
}

// Criteria the standard report delivers now in place of those it was first
// delivered with (entries that selected by something other than their
// heading names): the entry's number and the criterion then and now.
struct sl_Kriterium_Ersetzt {
    const char *nr;
    const char *formularAlt, *komponenteAlt, *wertAlt;
    const char *formular, *komponente, *wert;
};
const sl_Kriterium_Ersetzt kKriterienErsetzt[] = {
    {"5.9", "Form_Suchen_FreieSelektion", "FSSNutzung_BONITAET", "<50", "Form_Suchen_FreieSelektion", "FSSNutzung_AZ",
     "<50"},
    {"5.10", "Form_Suchen_FreieSelektion", "FSSNutzung_BONITAET", ">=50", "Form_Suchen_FreieSelektion", "FSSNutzung_AZ",
     ">=50"},
    {"6.1", "Form_Suchen_UBBL", "SE_Bauweise_Typ", "Ein%|Zwei%|Doppel%|Reihen%", "Form_Suchen_UBBL", "SE_Bauweise_Typ",
     "Ein%|Zwei%|Dreifamilien%|Doppel%|Reihen%|individuelle%"},
    {"6.2", "Form_Suchen_UBBL", "SE_Bauweise_Typ", "Mehrfamilien%|Dreifamilien%|Geschosswohnungsbau%",
     "Form_Suchen_UBBL", "SE_Bauweise_Typ", "Mehrfamilien%|Geschosswohnungsbau%"},
    {"6.3", "Form_Suche_werdendesbauland", "CB_Planungsrecht", "Nein", "Form_Suche_werdendesbauland",
     "SE_Entwicklungsstufe",
     "Bauerwartungsland (E)|Bauerwartungsland, Erschließung gesichert (E)|Bauerwartungsland, Bodenordnung "
     "(E)|Bauerwartungsland, Erschließung gesichert, Bodenordnung (E)"},
    {"6.4", "Form_Suche_werdendesbauland", "CB_Planungsrecht", "Ja", "Form_Suche_werdendesbauland",
     "SE_Entwicklungsstufe", "Rohbauland (R)|Rohbauland, Erschließung gesichert (R)|Rohbauland, Bodenordnung (R)"},
    {"7.9", "Form_Suchen_Gebaeude", "SE_Flaeche_NF", ">0", "Form_Suchen_Gebaeude", "Ed_Gebaeudeart2010",
     "B%rogeb%ude%|Banken und Gesch%|Verbraucherm%|Kauf-/Warenh%|Autoh%user%|Betriebs-/%Werkst%tten%|Industrielle "
     "Produktionsgeb%ude%|Lagergeb%ude%|Hotels%"},
};

// The standard report delivered before takes the criteria delivered now
// where its entries' profiles still hold those it was delivered with; a
// criterion the office changed stays, and so do its reports copied from
// the standard. One line per criterion replaced.
QStringList sl_Standardbericht_Kriterien_Nachziehen(fb::Database &db, fb::Transaction &t)
{
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral(
        "UPDATE SUCHFELDER F SET F.FORMULAR = :FORMULAR, F.KOMPONENTE = :KOMPONENTE, F.WERT = :WERT WHERE "
        "F.FORMULAR = :FORMULAR_ALT AND F.KOMPONENTE = :KOMPONENTE_ALT AND F.WERT = :WERT_ALT AND EXISTS (SELECT 1 "
        "FROM GMB_INHALTSVERZEICHNIS I JOIN GMB_INHALTSVERZEICHNIS K ON K.ID = I.ID_GMB_INHALTSVERZEICHNIS JOIN GMB B "
        "ON B.ID = K.ID_GMB WHERE B.STANDARD = 1 AND I.NR_STANDARD = :NR AND F.ID_SUCHPROFILE IN "
        "(I.ID_SUCHPROFIL, I.ID_SUCHPROFIL_DETAIL))"));
    QStringList getan;
    for (const sl_Kriterium_Ersetzt &k : kKriterienErsetzt) {
        const auto text = [](const char *t) { return QString::fromUtf8(t); };
        s.param(QStringLiteral("FORMULAR")).setValue(text(k.formular));
        s.param(QStringLiteral("KOMPONENTE")).setValue(text(k.komponente));
        s.param(QStringLiteral("WERT")).setValue(text(k.wert));
        s.param(QStringLiteral("FORMULAR_ALT")).setValue(text(k.formularAlt));
        s.param(QStringLiteral("KOMPONENTE_ALT")).setValue(text(k.komponenteAlt));
        s.param(QStringLiteral("WERT_ALT")).setValue(text(k.wertAlt));
        s.param(QStringLiteral("NR")).setValue(text(k.nr));
        s.execute();
        if (const qint64 n = s.rowsAffected(); n > 0)
            getan << QStringLiteral("Standardbericht %1: %2 Kriterien wie geliefert ersetzt").arg(text(k.nr)).arg(n);
    }
    return getan;
}

} // namespace

QStringList Startlisten(DatabaseKind kind)
{
    QStringList tabellen;
    for (const QString &datei : QDir(sl_Ordner(kind)).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
        tabellen << datei.chopped(4);
    std::stable_sort(tabellen.begin(), tabellen.end(),
                     [](const QString &a, const QString &b) { return sl_Rang(a) < sl_Rang(b); });
    return tabellen;
}

std::vector<QStringList> Startliste_Zeilen(DatabaseKind kind, const QString &tabelle)
{
    const QString datei = sl_Ordner(kind) + QLatin1Char('/') + tabelle + QStringLiteral(".csv");
    return QFile::exists(datei) ? sl_Datei(datei) : std::vector<QStringList>();
}

int Startliste_Einspielen(fb::Database &db, fb::Transaction &t, DatabaseKind kind, const QString &tabelle,
                          Lieferung art)
{
    QHash<QString, QSet<qint64>> neu;
    return sl_Liste_Einspielen(db, t, tabelle, sl_Ordner(kind) + QLatin1Char('/') + tabelle + QStringLiteral(".csv"),
                               neu, art);
}

QStringList Startlisten_Einspielen(fb::Database &db, DatabaseKind kind)
{
    QStringList getan;
    fb::Transaction t(&db);
    t.start();
    QHash<QString, QSet<qint64>> neu;
    for (const QString &tabelle : Startlisten(kind)) {
        const int n = sl_Liste_Einspielen(db, t, tabelle,
                                          sl_Ordner(kind) + QLatin1Char('/') + tabelle + QStringLiteral(".csv"), neu);
        if (n > 0)
            getan << QStringLiteral("Startliste %1: %2 Zeilen").arg(tabelle).arg(n);
    }
    if (kind == DatabaseKind::Main) {
        getan << sl_Standardbericht_Einspielen(db, t);
        getan << sl_Standardbericht_Kriterien_Nachziehen(db, t);
    }
    t.commit();
    return getan;
}

} // namespace qz::schema
